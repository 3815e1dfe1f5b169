/*
 * Rules over a TileBoard whose rows, columns and pieces are numbered from 1. GameArea calls
 * CheckSettings before any layout, then PlaceAnswer to show a distinct shape on each cell, and
 * ClearAnswer when the display ends. CountPlacedPieces underlies both Progress, which is reported
 * after drops, and Score, the final result.
 */
#include "MemoryGrid.h"

#include <algorithm>

namespace zindel {

using kgame::TileBoard;

std::string CheckSettings(const Settings &s, int areaWidth, int areaHeight)
{
    if (s.cols < 1 || s.rows < 1)
        return "The grid needs at least one column and one row (GridSizeX " + std::to_string(s.cols) +
               ", GridSizeY " + std::to_string(s.rows) + ").";
    // Multiplied as long long, so a grid such as 100000 × 100000 is compared without overflowing
    // int.
    const long long n = static_cast<long long>(s.cols) * s.rows;
    // One shape picture per cell, and there are sixteen.
    if (n > ShapeCount)
        return "The grid of " + std::to_string(s.cols) + " x " + std::to_string(s.rows) + " has " +
               std::to_string(n) + " cells; there are " + std::to_string(ShapeCount) +
               " shapes, so a grid has at most " + std::to_string(ShapeCount) + " cells.";
    // The tray is laid round the board and may overlap it; the board must lie inside the area.
    if (Pitch * s.cols > areaWidth || Pitch * s.rows > areaHeight)
        return "The grid of " + std::to_string(s.cols) + " x " + std::to_string(s.rows) +
               " cells does not fit the game area of " + std::to_string(areaWidth) + " x " +
               std::to_string(areaHeight) + " pixels.";
    return {};
}

int ClampShowFor(int seconds)
{
    return std::clamp(seconds, MinShowFor, MaxShowFor);
}

void PlaceAnswer(TileBoard &board, kgame::RandomSource &random)
{
    const int n = board.PieceCount();
    for (int r = 1; r <= board.Rows(); ++r)
        for (int c = 1; c <= board.Cols(); ++c) {
            int p = 0;
            // Redraws until an unused piece comes up, so no two cells share a shape; this needs at
            // least as many unused pieces as cells.
            do
                p = kgame::DrawBelow(random, n) + 1;
            while (board.Piece(p).used);
            board.Cell(r, c).answer = p;
            kgame::BoardPiece &piece = board.Piece(p);
            piece.used = true;
            // Putting the piece on its answer cell is what the display shows.
            piece.curX = board.Cell(r, c).cellX;
            piece.curY = board.Cell(r, c).cellY;
        }
}

void ClearAnswer(TileBoard &board)
{
    for (int i = 1; i <= board.PieceCount(); ++i) {
        board.Piece(i).curX = board.Piece(i).homeX;
        board.Piece(i).curY = board.Piece(i).homeY;
    }
}

int CountPlacedPieces(const TileBoard &board, bool rightOnly)
{
    int count = 0;
    for (int r = 1; r <= board.Rows(); ++r)
        for (int c = 1; c <= board.Cols(); ++c) {
            const kgame::BoardCell &cell = board.Cell(r, c);
            if (cell.occupant > 0 && (!rightOnly || cell.occupant == cell.answer))
                ++count;
        }
    return count;
}

int Progress(const TileBoard &board)
{
    const int cells = board.Cols() * board.Rows();
    // For example, 5 of 9 cells gives 55.56, which is reported as 56.
    return cells == 0 ? 0 : kgame::RoundEven(CountPlacedPieces(board, false) * 100.0 / cells);
}

double Score(const TileBoard &board)
{
    const int cells = board.Cols() * board.Rows();
    // For example, 7 right out of 9 gives 77.78, left unrounded.
    return cells == 0 ? 0.0 : double(CountPlacedPieces(board, true)) / board.Cols() / board.Rows() * 100;
}

} // namespace zindel
