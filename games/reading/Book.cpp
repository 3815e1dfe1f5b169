#include "Book.h"

#include <algorithm>
#include <cmath>

namespace reading {

std::vector<std::string> SplitLines(const std::string &bytes)
{
    std::vector<std::string> lines;
    std::size_t from = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (from < bytes.size()) {
        std::size_t end = bytes.find('\n', from);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(from, end - from);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        from = end + 1;
    }
    return lines;
}

int CountWords(const std::string &line)
{
    if (line.empty())
        return 0;
    return 1 + int(std::count(line.begin() + 1, line.end(), ' '));
}

std::string CollapseBlankPairs(const std::string &line)
{
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        out += line[i];
        if (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ')
            ++i;
    }
    return out;
}

namespace {

bool ReadFrom(const std::vector<std::string> &lines, int start, int numWords, Passage &p)
{
    p = Passage{};
    p.firstLine = start;
    for (int n = start; n <= int(lines.size()); ++n) {
        const std::string line = CollapseBlankPairs(lines[std::size_t(n - 1)]);
        p.words += CountWords(line);
        p.text += line;
        p.text += '\n';
        p.lastLine = n;
        if (p.words >= numWords)
            return true;
    }
    return false;
}

} // namespace

Passage LoadPassage(const std::vector<std::string> &lines, int startLine, int numWords)
{
    Passage p;
    const int start = std::max(startLine, 1);
    if (ReadFrom(lines, start, numWords, p))
        return p;
    if (start > 1 && ReadFrom(lines, 1, numWords, p))
        return p;
    throw BookError("This book holds fewer words than one passage (" + std::to_string(numWords) + ").");
}

int NextBookmark(const Passage &passage)
{
    return std::max(passage.lastLine, passage.firstLine + 1);
}

int ReadingScore(int words, int seconds)
{
    if (seconds <= 0)
        return 0;
    return int(std::nearbyint(double(words) * 30 / seconds)); // exact for halves
}

std::string ChooseBook(const std::vector<std::string> &listed, const std::string &stored)
{
    if (listed.empty())
        return {};
    if (std::find(listed.begin(), listed.end(), stored) != listed.end())
        return stored;
    return listed.front();
}

} // namespace reading
