#pragma once
// The edge-matching rules: a tiling dealt so that every two touching edges share a colour,
// a few tiles left as fixed clues and the rest sent to the tray, and the score as the
// share of inner edges whose two sides agree.
#include "TileBoard.h"

#include <Random.h>

#include <string>
#include <vector>

namespace brenwy {

// The game's part of a tile: the colour number of each side, 1 to the number of colours.
// Where the tile lies and whether it is a clue are the board's (kgame::BoardPiece).
struct EdgeTile {
    int edgeTop = 0;
    int edgeRight = 0;
    int edgeBottom = 0;
    int edgeLeft = 0;
    int Side(int k) const { return k == 1 ? edgeTop : k == 2 ? edgeRight : k == 3 ? edgeBottom : edgeLeft; }
};

struct Settings {
    int cols = 0;
    int rows = 0;
    int numColours = 0;
    int clues = 0;
};

constexpr int Pitch = 72;
constexpr int TileSize = 72;

// Why the settings cannot make a game in an area of that size, or empty when they can.
// `colourPictures` is how many colours have their four edge pictures installed.
std::string CheckSettings(const Settings &s, int areaWidth, int areaHeight, int colourPictures);

// Deals a matching tiling onto the laid-out board, colours its sides, and takes all but
// `clues` tiles off into the tray (none when there are as many clues as tiles, or more). `edges` gets one entry per tile (index 0 unused).
void GenerateTiles(kgame::TileBoard &board, std::vector<EdgeTile> &edges, kgame::RandomSource &random,
                   int numColours, int clues);

// Inner edges on the board and how many of them have two tiles whose sides agree.
struct EdgeCount {
    int inner = 0;
    int matches = 0;
};
EdgeCount CountEdges(const kgame::TileBoard &board, const std::vector<EdgeTile> &edges);
// Matching inner edges in percent, rounded halves to even; 0 for a board without any.
int ScoreEdges(const kgame::TileBoard &board, const std::vector<EdgeTile> &edges);

} // namespace brenwy
