#include "MemoryGrid.h"

#include <algorithm>

namespace zindel {

using kgame::TileBoard;

std::string CheckSettings(const Settings &s, int areaWidth, int areaHeight)
{
    if (s.cols < 1 || s.rows < 1 || s.cols > ShapeCount || s.rows > ShapeCount)
        return "The grid needs at least one column and one row.";
    const int n = s.cols * s.rows;
    // Fewer than four shapes would all lie in one corner of the tray; there are sixteen
    // shape pictures.
    if (n < 4 || n > ShapeCount)
        return "The grid must have from 4 to 16 cells.";
    const int w = ShapeSize;
    const int roomHigh = areaHeight - 2 * w;
    const int roomWide = n >= 12 ? areaWidth - 2 * w : areaWidth;
    const int rowWide = (n == 4 ? 2 : n <= 11 ? n - n / 2 : 4) * w;
    const int q = (n - 8) / 2;
    if (Pitch * s.rows > roomHigh || Pitch * s.cols > roomWide || rowWide > areaWidth ||
        (n >= 12 && ((n - 8 - q) * w > areaHeight || areaWidth < 6 * w)))
        return "The grid and its shapes do not fit the game area.";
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
            do
                p = kgame::DrawBelow(random, n) + 1;
            while (board.Piece(p).used);
            board.Cell(r, c).answer = p;
            kgame::BoardPiece &piece = board.Piece(p);
            piece.used = true;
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
    return cells == 0 ? 0 : kgame::RoundEven(CountPlacedPieces(board, false) * 100.0 / cells);
}

double Score(const TileBoard &board)
{
    const int cells = board.Cols() * board.Rows();
    return cells == 0 ? 0.0 : double(CountPlacedPieces(board, true)) / board.Cols() / board.Rows() * 100;
}

} // namespace zindel
