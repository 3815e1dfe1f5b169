#include "Book.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace reading {

int CountWords(const std::string &line)
{
    if (line.empty())
        return 0;
    // For example, " one" counts 1, "one " counts 2 and "   " counts 3.
    return 1 + int(std::count(line.begin() + 1, line.end(), ' '));
}

std::string CollapseBlankPairs(const std::string &line)
{
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        out += line[i];
        // Skipping the blank that follows a copied one turns a run of three into two, because the
        // third blank starts no new pair.
        if (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ')
            ++i;
    }
    return out;
}

namespace {

bool ReadFrom(kgame::LineSource &book, int start, int numWords, Passage &p)
{
    p = Passage{};
    p.firstLine = start;
    if (!book.Rewind())
        throw BookError("The book cannot be read.");
    std::string line;
    for (int n = 1; n < start; ++n)
        if (!book.Next(line))
            return false;
    for (int n = start; book.Next(line); ++n) {
        line = CollapseBlankPairs(line);
        p.words += CountWords(line);
        p.text += line;
        p.text += '\n';
        p.lastLine = n;
        if (p.words >= numWords || p.text.size() >= MaxPassageBytes || n - start + 1 >= MaxPassageLines)
            return true;
        // Keeps n from overflowing on a source with more lines than an int can number.
        if (n == std::numeric_limits<int>::max())
            break;
    }
    return false;
}

} // namespace

Passage LoadPassage(kgame::LineSource &book, int startLine, int numWords)
{
    Passage p;
    const int start = std::max(startLine, 1);
    if (ReadFrom(book, start, numWords, p))
        return p;
    if (start > 1 && ReadFrom(book, 1, numWords, p))
        return p;
    throw BookError("This book holds fewer words than one passage (" + std::to_string(numWords) + ").");
}

Passage LoadPassage(const std::vector<std::string> &lines, int startLine, int numWords)
{
    kgame::VectorLines book(lines);
    return LoadPassage(book, startLine, numWords);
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
