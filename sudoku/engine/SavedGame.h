#pragma once
// The saved-game file and the solution export. A saved game is read whole and checked
// before anything of the board changes: lines end in CR, CRLF or LF; fields are split
// at "|"; grid lines carry their bounds, which must be those of the grid type.
#include "GameType.h"
#include "Grid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sudoku {

struct PencilMark;
class Board;

struct SavedGame {
    std::int32_t GameNumber = 0;
    int Difficulty = 0;
    double SecondsPlayed = 0;
    bool HelpWarningPending = false;
    bool SolveMode = false;
    GameTypePtr Type; // null: the file names no grid type the catalogue holds
    std::optional<Grid> Solution, Puzzle; // absent in solve mode
    Grid Guesses;
    std::string PencilLine;
};

struct SavedGameResult {
    enum Kind { Ok, WrongVersion, Error } kind = Ok;
    std::string error; // the description of an Error
};

// The longest line and file a saved game may have.
inline constexpr std::size_t MaxSavedLine = 8192;
inline constexpr std::size_t MaxSavedFile = 65536;

// Reads a saved game from the file's bytes. `current` is the grid type in force when the
// file names none.
SavedGameResult ParseSavedGame(const std::string &bytes, const colGameType &catalogue,
                               const GameTypePtr &current, SavedGame &out);

// A grid line: bounds, then the values row by row.
std::string GridToString(const Grid &grid);
// The long form of a pencil line: per mark "1" or "0" and its kind, cells column by column.
std::string PencilToString(const std::vector<PencilMark> &marks, int n);
// Fills the marks from a pencil line of either form (see the file's description).
void StringToPencil(const std::string &text, std::vector<PencilMark> &marks, int n);
// The solution as one comma-separated line with its CRLF.
std::string SolutionCsv(const Grid &solution);

} // namespace sudoku
