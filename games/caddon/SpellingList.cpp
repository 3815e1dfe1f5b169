#include "SpellingList.h"

#include <utility>

namespace caddon {

namespace {

std::string Trim(const std::string &s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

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

bool SplitSpellings(const std::string &line, std::array<std::string, 3> &fields)
{
    std::size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        if (from > line.size())
            return false;
        const std::size_t comma = line.find(',', from);
        fields[i] = Trim(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (fields[i].empty())
            return false;
        from = comma == std::string::npos ? line.size() + 1 : comma + 1;
    }
    return true;
}

SpellingList::SpellingList(std::vector<std::string> lines) : m_lines(std::move(lines))
{
    int usable = 0;
    std::array<std::string, 3> fields;
    for (const std::string &line : m_lines)
        usable += SplitSpellings(line, fields);
    if (usable < 2)
        throw ListError("The word list needs at least two lines, each with the right spelling "
                        "and two wrong ones separated by commas.");
    Open(1);
}

void SpellingList::Open(int position)
{
    const int n = LineCount();
    if (position < 1)
        position = 1;
    m_position = (position - 1) % n + 1;
    if (!Load())
        Next();
}

void SpellingList::Next()
{
    // At least two lines are usable, so this ends within one round of the list.
    do
        m_position = m_position % LineCount() + 1;
    while (!Load());
}

bool SpellingList::Load()
{
    return SplitSpellings(m_lines[std::size_t(m_position - 1)], m_fields);
}

Choices Shuffle(const std::array<std::string, 3> &spellings, kgame::RandomSource &random)
{
    Choices c{spellings, 0};
    for (int i = 0; i < 3; ++i) {
        const int j = kgame::DrawBelow(random, 3);
        if (j < 0 || j > 2)
            continue;
        std::swap(c.captions[i], c.captions[j]);
        if (c.right == i)
            c.right = j;
        else if (c.right == j)
            c.right = i;
    }
    return c;
}

} // namespace caddon
