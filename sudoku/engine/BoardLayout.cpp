/*
 * Places the control panel and the board in the game area, and maps a board point to a cell and
 * pencil slot. HitTest divides by the CellSize that ComputeLayout yields, and both return zeroed
 * fields when a size or count is not positive.
 */
#include "BoardLayout.h"

#include "Rounding.h"

#include <algorithm>

namespace sudoku {

BoardLayout ComputeLayout(double W, double H, double panelW, double panelH, int n, int tpx, int tpy)
{
    BoardLayout l;
    l.panelLeft = (W - panelW) / 2;
    l.panelTop = H - panelH - 45;
    if (n <= 0 || tpx <= 0 || tpy <= 0)
        return l;
    const int avail = roundHalfEven(l.panelTop - 45);
    // The raw cell is a whole number of pixels.
    int cell = W > avail ? tpy * (roundHalfEven(double(avail) / n) / tpy)
                         : tpx * (roundHalfEven(W / n) / tpx);
    // With 9 cells, 6000 twips of height and 15 twips a pixel, 6000 / 9 rounds to 667 and drops to
    // 660 (44 pixels). Taking 0.9 of that gives 594, then a grid font of 25 and a pencil font of
    // 8.
    cell = std::max(0, roundHalfEven(cell * 0.9));
    l.CellSize = cell;
    l.GridFontSize = roundHalfEven(cell / 24.0);
    l.PencilFontSize = roundHalfEven(l.GridFontSize / 3.0);
    l.boardSide = n * cell + 15;
    l.boardLeft = (W - l.boardSide) / 2;
    l.boardTop = (H - l.boardSide) / 2;
    return l;
}

BoardHit HitTest(int X, int Y, int cellSize, int n, int pencilRows, int pencilPerRow)
{
    BoardHit h;
    if (cellSize <= 0 || n <= 0 || pencilRows <= 0 || pencilPerRow <= 0)
        return h;
    h.cx = std::clamp(X / cellSize + 1, 1, n);
    h.cy = std::clamp(Y / cellSize + 1, 1, n);
    const int sw = std::max(1, roundHalfEven(double(cellSize) / pencilPerRow));
    const int sh = std::max(1, roundHalfEven(double(cellSize) / pencilRows));
    // This is the offset inside the cell divided by the slot width. With cellSize 594 and 3 slots
    // a row, sw is 198, so X = 700 gives cx 2 and column 0.
    const int column = (X - (h.cx - 1) * cellSize) / sw;
    const int row = (Y - (h.cy - 1) * cellSize) / sh;
    h.slot = std::clamp(pencilPerRow * row + column + 1, 1, n);
    return h;
}

} // namespace sudoku
