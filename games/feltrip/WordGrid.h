#pragma once
// The word-search puzzle: a word file's lines hidden in a grid of letters, and the two
// clicks (first letter, then last letter) that find them. Qt-free; every random number
// comes from the RandomSource, in a fixed order, so tests can script the build.
#include "ListLines.h"
#include "Random.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace feltrip {

// Bad settings or a word file that cannot make a puzzle; the text says what to fix.
class PuzzleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A word file with more lines after its title than the game reads: out of range.
class TooManyWordLines : public PuzzleError {
public:
    using PuzzleError::PuzzleError;
};

// The most lines a word file holds after its title.
constexpr int MaxWordLines = 500;
// The most cells a grid may have: each word's placement tries every cell in eight
// directions, and a larger grid would take unbounded memory and time to build. The sides
// and the word count are otherwise taken as given (the words are bounded by the file).
constexpr long long MaxGridCells = 65536;

struct GridSettings {
    int columns = 0;   // GridX
    int rows = 0;      // GridY
    int words = 0;     // GridWords
    int directions = 0; // GridDiff: directions 1 to this are allowed
};

struct WordFile {
    std::string title;
    std::vector<std::string> lines; // the words, as read (blanks kept)
};

// Reads a word file's bytes: CR LF or LF line ends, a UTF-8 byte-order mark dropped. Throws
// PuzzleError for a file without a title, TooManyWordLines for one with more than
// MaxWordLines lines after it.
WordFile ParseWordFile(kgame::LineSource &lines);
WordFile ParseWordFile(const std::string &bytes);

// Directions 1 to 8: down, right, down-right, up, left, down-left, up-right, up-left.
int ColumnStep(int direction);
int RowStep(int direction);

struct PlacedWord {
    std::string Text; // upper case, blanks kept
    int StartColumn = 0;
    int StartRow = 0;
    int EndColumn = 0;
    int EndRow = 0;
    int Direction = 0;
    bool Found = false;
};

class WordGrid {
public:
    WordGrid() = default;

    // Builds a new puzzle from the word file. Throws PuzzleError, having drawn nothing,
    // when the settings or the file cannot make one (rather than drawing for ever).
    void Build(const WordFile &file, const GridSettings &settings, kgame::RandomSource &random);

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    // Cells are numbered from 1, column first.
    char Letter(int column, int row) const { return m_cells[Index(column, row)]; }
    const std::vector<PlacedWord> &Words() const { return m_words; }
    int FoundCount() const { return m_found; }
    // Found words as a share of the hidden ones, in percent; 0 with none hidden.
    double Score() const;
    bool AllFound() const { return !m_words.empty() && m_found == int(m_words.size()); }

    enum class Pick { First, Found, Miss };
    // A click on a cell (0, 0 for a point outside the grid). The first click picks a word's
    // first letter; the second must be on its last letter.
    Pick Click(int column, int row);
    // A second pick: the first word still to find that runs from the first pick to this
    // cell is found; otherwise this cell becomes the first pick.
    Pick CheckSelection(int column, int row);
    bool HasFirstPick() const { return m_pickColumn >= 1 && m_pickRow >= 1; }
    int PickColumn() const { return m_pickColumn; }
    int PickRow() const { return m_pickRow; }

private:
    int Index(int column, int row) const { return (row - 1) * m_columns + (column - 1); }
    bool TryPlaceWord(const std::string &letters, const std::string &text, bool firstPass,
                      kgame::RandomSource &random);
    void Fill(kgame::RandomSource &random);

    int m_columns = 0;
    int m_rows = 0;
    int m_directions = 0;
    std::vector<char> m_cells; // ' ' while building
    bool m_used[26] = {};
    std::vector<PlacedWord> m_words;
    int m_found = 0;
    int m_pickColumn = 0;
    int m_pickRow = 0;
};

// The letters of a line: upper case, blanks removed. Empty when the line holds anything
// but letters A to Z and blanks (such a line is never hidden).
std::string LettersOf(const std::string &line);
std::string UpperCase(const std::string &line);

} // namespace feltrip
