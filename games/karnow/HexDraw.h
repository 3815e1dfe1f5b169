#pragma once
// Draws the hexagon board into the board picture: every cell's hexagon in its token's
// colour, the spin mark on rotation centres, then the transfer arrows over all cells.
#include "HexGrid.h"

#include <gdi/Gdi.h>

#include <array>

namespace karnow {

// The pictures the board is drawn with: the 32 × 32 spin mark and the six arrows, each
// see-through where it is pure red.
struct BoardPictures {
    gdi::Hdc spin = 0;
    std::array<gdi::Hdc, 6> arrows{};
};

void DrawCell(gdi::Hdc board, const CHexCell &cell, gdi::Hdc spinPic);
void DrawArrows(gdi::Hdc board, const CHexGrid &grid, const std::array<gdi::Hdc, 6> &arrows);
void DrawBoard(gdi::Hdc board, const CHexGrid &grid, const BoardPictures &pictures);

// The built-in rotation-centre mark: a white circular arrow on see-through red.
QImage SpinPicture();

} // namespace karnow
