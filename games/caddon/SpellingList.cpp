/*
 * Reads a spelling list one line at a time through a LineSource. The constructor runs Count, which
 * reads the whole source to count its lines and checks that at least two can fill three buttons,
 * then opens the first line. Open and Next re-read the source from its start or onward, keeping
 * m_position as the 1-based line number of m_line, and skip any line SplitSpellings refuses.
 * Shuffle turns a line's spellings into button captions.
 */
#include "SpellingList.h"

#include <limits>
#include <utility>

namespace caddon {

namespace {

// Only spaces and tabs are stripped, and a blank line gives an empty string.
std::string Trim(const std::string &s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

bool SplitSpellings(const std::string &line, std::array<std::string, 3> &fields)
{
    std::size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        // A field with no comma set from past the end, so a line with fewer fields stops here. For
        // example, "a, b" gives "a" and "b", then fails on the third field.
        if (from > line.size())
            return false;
        const std::size_t comma = line.find(',', from);
        fields[i] = Trim(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (fields[i].empty())
            return false;
        // A trailing comma leaves an empty third field, which the check above refuses.
        from = comma == std::string::npos ? line.size() + 1 : comma + 1;
    }
    return true;
}

SpellingList::SpellingList(kgame::LineSource &lines) : m_lines(lines)
{
    Count();
}

SpellingList::SpellingList(std::vector<std::string> lines)
    : m_owned(std::make_unique<kgame::VectorLines>(std::move(lines))), m_lines(*m_owned)
{
    Count();
}

void SpellingList::Count()
{
    int usable = 0;
    std::string line;
    std::array<std::string, 3> fields;
    if (!m_lines.Rewind())
        throw ListError("The word list cannot be read.");
    while (m_lines.Next(line)) {
        if (m_count == std::numeric_limits<int>::max())
            throw ListError("The word list has too many lines.");
        ++m_count;
        // Splitting stops once two usable lines are found; every line is still counted.
        usable += usable < 2 && SplitSpellings(line, fields);
    }
    if (usable < 2)
        throw ListError("The word list needs at least two lines, each with the right spelling "
                        "and two wrong ones separated by commas.");
    Open(1);
}

void SpellingList::Open(int position)
{
    if (position < 1)
        position = 1;
    const int target = (position - 1) % m_count + 1;
    if (!m_lines.Rewind())
        throw ListError("The word list cannot be read.");
    std::string skipped;
    for (m_position = 0; m_position < target - 1; ++m_position)
        if (!m_lines.Next(skipped))
            break;
    if (!Read() || !SplitSpellings(m_line, m_fields))
        Next();
}

void SpellingList::Next()
{
    // At least two lines were usable, so this ends within one round of the list, unless the
    // file changed under the game.
    for (int tries = 0; tries <= m_count + 1; ++tries) {
        // A position beyond the counted lines means the source grew, so reading restarts from the
        // top as at a real end.
        if (!Read() || m_position > m_count) {
            if (!m_lines.Rewind())
                break;
            m_position = 0;
            continue;
        }
        if (SplitSpellings(m_line, m_fields))
            return;
    }
    throw ListError("The word list changed while the game was running.");
}

bool SpellingList::Read()
{
    std::string line;
    if (!m_lines.Next(line))
        return false;
    ++m_position;
    m_line = std::move(line);
    return true;
}

Choices Shuffle(const std::array<std::string, 3> &spellings, kgame::RandomSource &random)
{
    Choices c{spellings, 0};
    for (int i = 0; i < 3; ++i) {
        const int j = kgame::DrawBelow(random, 3);
        // A draw outside 0..2 leaves the order unchanged.
        if (j < 0 || j > 2)
            continue;
        std::swap(c.captions[i], c.captions[j]);
        // The right answer's index follows its text through the swap. For example, right = 0 and j
        // = 2 moves it to 2.
        if (c.right == i)
            c.right = j;
        else if (c.right == j)
            c.right = i;
    }
    return c;
}

} // namespace caddon
