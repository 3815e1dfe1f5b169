#pragma once
// The spelling list: one word a line, the right spelling first and two wrong ones after it,
// separated by commas. The list position is the line number of the current word; a player's
// games go through the list in order and wrap round at its end. Qt-free.
#include "ListLines.h"
#include "Random.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace caddon {

class ListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A line's first three comma-separated fields, trimmed; false for a line that cannot fill
// three buttons (fewer fields, or an empty one). Fields after the third are ignored.
bool SplitSpellings(const std::string &line, std::array<std::string, 3> &fields);

class SpellingList {
public:
    // Throws ListError for a list with fewer than two usable lines: the game would offer the
    // same word for ever. The lines are read once here to count them and then again as the
    // game goes on, never held whole; the source must outlive the list.
    explicit SpellingList(kgame::LineSource &lines);
    explicit SpellingList(std::vector<std::string> lines);

    // Goes to a stored position: 0 or less reads as 1, a position past the end counts on
    // from the top, and a line that cannot be used is passed over.
    void Open(int position);
    // The next usable line, wrapping to the first line after the last. Throws ListError when
    // the lines can no longer be read as they were counted.
    void Next();

    int Position() const { return m_position; }
    int LineCount() const { return m_count; }
    // The current line's spellings, the right one first.
    const std::array<std::string, 3> &Spellings() const { return m_fields; }

private:
    void Count();
    bool Read(); // the line after the current one into m_fields; false at the end

    std::unique_ptr<kgame::LineSource> m_owned;
    kgame::LineSource &m_lines;
    int m_count = 0;
    int m_position = 1;
    std::string m_line;
    std::array<std::string, 3> m_fields;
};

// Three spellings on three buttons: the shuffled texts and the button of the right one.
struct Choices {
    std::array<std::string, 3> captions;
    int right = 0;
};

// Shuffles the spellings with three draws: for each place i, swap it with place Int(u × 3).
Choices Shuffle(const std::array<std::string, 3> &spellings, kgame::RandomSource &random);

} // namespace caddon
