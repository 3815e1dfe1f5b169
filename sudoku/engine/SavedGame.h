#pragma once
// The saved-game file and the solution export. Board::LoadGame reads a file step by step;
// these are its pieces and the writers of the same formats: lines end in CR, CRLF or LF;
// fields are split at "|"; grid lines carry their bounds, which must be those of the grid
// type.
#include "Grid.h"

#include <cstddef>
#include <string>
#include <vector>

namespace sudoku {

struct PencilMark;

// The longest line a saved game may have. Only the game's own lines are read, so the
// file's size does not matter.
inline constexpr std::size_t MaxSavedLine = 8192;

// A saved game's bytes in order. The reader takes them a line at a time, only as far as
// its last line: whatever an editor added after the game is never read.
class SavedGameBytes {
public:
    virtual ~SavedGameBytes() = default;
    // The next byte (0 to 255), or -1 at the end of the file.
    virtual int next() = 0;
};

// The texts of the reader's two boxes (style 48).
inline constexpr const char *WrongVersionText =
    "File was created with a different version of  Tavish\r\nor it isn't a valid file.";
inline constexpr const char *LoadErrorText = "Error loading file: ";

// A grid line of a board of side n: bounds 1, n, 1, n, then the values 0..n row by row.
// Anything else throws EngineError.
Grid StringToGrid(const std::string &text, int n);
// A grid line: bounds, then the values row by row.
std::string GridToString(const Grid &grid);
// The long form of a pencil line: per mark "1" or "0" and its kind, cells column by column.
std::string PencilToString(const std::vector<PencilMark> &marks, int n);
// Fills the marks from a pencil line of either form (see the file's description).
void StringToPencil(const std::string &text, std::vector<PencilMark> &marks, int n);
// The solution as one comma-separated line with its CRLF.
std::string SolutionCsv(const Grid &solution);

} // namespace sudoku
