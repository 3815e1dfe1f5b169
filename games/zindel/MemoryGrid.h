#pragma once
// The memory grid rules: every cell shows a different shape at the start; the player puts
// the shapes back from memory, and the game ends when every cell holds one.
#include "TileBoard.h"

#include <Random.h>

#include <string>

namespace zindel {

constexpr int Pitch = 72;
constexpr int ShapeSize = 70; // one pixel free on each side of a 72-pixel cell
constexpr int ShapeCount = 16;
constexpr int MinShowFor = 1;
constexpr int MaxShowFor = 65; // seconds; the host's clock is stopped for as long

// A piece of the memory grid is the board's piece; the shape it shows is its own number.
using ShapePiece = kgame::BoardPiece;
constexpr int ShapeNumber(int piece) { return piece; }

struct Settings {
    int cols = 0;
    int rows = 0;
    int showFor = 0; // seconds
};

// Why the board cannot be played in an area of that size, or empty when it can.
std::string CheckSettings(const Settings &s, int areaWidth, int areaHeight);
// The show time kept within the timer's range: a missing or zero time still ends.
int ClampShowFor(int seconds);

// Draws which shape each cell shows and lays the shapes on their cells for the display.
void PlaceAnswer(kgame::TileBoard &board, kgame::RandomSource &random);
// Every shape to its tray place, at the end of the display.
void ClearAnswer(kgame::TileBoard &board);

// Cells holding a shape; with rightOnly, only those holding their own shape.
int CountPlacedPieces(const kgame::TileBoard &board, bool rightOnly);
// Cells filled in percent, rounded halves to even.
int Progress(const kgame::TileBoard &board);
// Cells holding their own shape in percent, unrounded; 0 without a board.
double Score(const kgame::TileBoard &board);

} // namespace zindel
