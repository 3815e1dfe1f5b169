/*
 * TileBoard lays out a grid of cells centred in the game area and a tray of home places around it,
 * and tracks pieces through press, drag and release onto cells or back home. LayoutCells comes
 * first: it sets the grid, clears the pieces and ends any drag; LayoutTray then makes one piece
 * per cell and puts each at its home. Cells and pieces are counted from 1; a cell's occupant is a
 * piece index or 0, and a movable piece's row and col name the cell it sits on or are 0. Resize
 * recomputes grid and tray and moves pieces so they keep their place relative to them; pixel
 * positions are rounded halves to even.
 */
#include "TileBoard.h"

#include <cmath>
#include <stdexcept>

namespace kgame {

// For example 107.5 gives 108 and 122.5 gives 122.
int RoundEven(double value)
{
    // The default floating-point rounding mode rounds halves to even.
    return int(std::nearbyint(value));
}

// Bad sizes throw before any member changes; a valid call clears the pieces, so LayoutTray must
// follow before pieces are used.
void TileBoard::LayoutCells(int cols, int rows, int pitch, int pieceWidth, int pieceHeight,
                            int areaWidth, int areaHeight)
{
    if (cols < 1 || rows < 1 || pitch < 1)
        throw std::invalid_argument("a board needs at least one cell");
    m_cols = cols;
    m_rows = rows;
    m_pitch = pitch;
    m_pieceWidth = pieceWidth;
    m_pieceHeight = pieceHeight;
    m_cells.assign(std::size_t(cols) * std::size_t(rows), BoardCell{});
    m_pieces.clear();
    m_dragIndex = 0;
    m_areaWidth = areaWidth;
    m_areaHeight = areaHeight;
    // The grid origin stays fractional: area 505 with grid width 300 gives 102.5, and rounding
    // happens only at the cell positions.
    m_gridLeft = (areaWidth - double(GridWidth())) / 2;
    m_gridTop = (areaHeight - double(GridHeight())) / 2;
    PlaceCells();
}

void TileBoard::PlaceCells()
{
    for (int r = 1; r <= m_rows; ++r)
        for (int c = 1; c <= m_cols; ++c) {
            BoardCell &cell = Cell(r, c);
            // A cell's position is the top-left of a piece centred on the cell's centre: pitch 50,
            // left 102.5 and piece width 40 give column 1 at 25 + 102.5 − 20 = 107.5, rounded to
            // 108.
            cell.cellX = RoundEven((c - 0.5) * m_pitch + m_gridLeft - m_pieceWidth / 2.0);
            cell.cellY = RoundEven((r - 0.5) * m_pitch + m_gridTop - m_pieceHeight / 2.0);
        }
}

void TileBoard::LayoutTray(TrayRule rule)
{
    m_rule = rule;
    // One piece per cell, all fresh, so earlier positions, cells and fixed marks are gone.
    m_pieces.assign(std::size_t(m_cols) * std::size_t(m_rows), BoardPiece{});
    m_dragIndex = 0;
    PlaceTray();
    for (BoardPiece &p : m_pieces) {
        p.curX = p.homeX;
        p.curY = p.homeY;
    }
}

// Home places depend only on the piece count, the rule and the area; every piece is first put at
// 0, 0, so counts no branch handles keep that place.
void TileBoard::PlaceTray()
{
    const int n = PieceCount();
    const double W = m_areaWidth;
    const double H = m_areaHeight;
    const auto home = [this](int i, double x, double y) {
        Piece(i).homeX = RoundEven(x);
        Piece(i).homeY = RoundEven(y);
    };
    for (int i = 1; i <= n; ++i)
        home(i, 0, 0); // where no rule places a piece

    // EdgeTiles spaces pieces two pixels apart; 5, 7 and fewer than 4 pieces have no layout here,
    // and above 16 only the first 16 get one.
    if (m_rule == TrayRule::EdgeTiles) {
        const double S = m_pieceWidth + 2;
        const double T = m_pieceHeight + 2;
        if (n == 4) {
            for (int i = 1; i <= 4; ++i)
                home(i, (W - 2 * S) / 2 + (i <= 2 ? i - 1 : i - 3) * S, i <= 2 ? 0 : H - T);
        } else if (n == 6 || n == 8 || n == 9) {
            // Four places centred on top and the rest from a five-place row centred at the bottom;
            // with S 52 the bottom row starts at (505 − 260) / 2 = 122.5, rounded to 122.
            for (int i = 1; i <= n; ++i)
                if (i <= 4)
                    home(i, (W - 4 * S) / 2 + (i - 1) * S, 0);
                else
                    home(i, (W - 5 * S) / 2 + (i - 5) * S, H - T);
        } else if (n >= 10) {
            // Four on top, four at the bottom, then four down the left edge and four down the
            // right.
            for (int i = 1; i <= n && i <= 16; ++i)
                if (i <= 4)
                    home(i, (W - 4 * S) / 2 + (i - 1) * S, 0);
                else if (i <= 8)
                    home(i, (W - 4 * S) / 2 + (i - 5) * S, H - T);
                else if (i <= 12)
                    home(i, 0, (H - 4 * S) / 2 + (i - 9) * T);
                else
                    home(i, W - S, (H - 4 * S) / 2 + (i - 13) * T);
        }
        return;
    }

    const double w = m_pieceWidth;
    const double h = m_pieceHeight;
    if (n == 4) {
        for (int i = 1; i <= 4; ++i)
            home(i, (W - 2 * w) / 2 + (i <= 2 ? i - 1 : i - 3) * w, i <= 2 ? 0 : H - h);
    } else if (n >= 5 && n <= 11) {
        // With 7 pieces, 3 go in a centred top row and 4 in a centred bottom row.
        const int k = n / 2; // the smaller half goes above
        for (int i = 1; i <= n; ++i)
            if (i <= k)
                home(i, (W - k * w) / 2 + (i - 1) * w, 0);
            else
                home(i, (W - (n - k) * w) / 2 + (i - k - 1) * w, H - h);
    } else if (n >= 12) {
        // Beyond the four top and four bottom pieces, 13 pieces give q = 2 on the left and 3 on
        // the right.
        const int q = (n - 8) / 2; // the left column takes the smaller half
        for (int i = 1; i <= n; ++i)
            if (i <= 4)
                home(i, (W - 4 * w) / 2 + (i - 1) * w, 0);
            else if (i <= 8)
                home(i, (W - 4 * w) / 2 + (i - 5) * w, H - h);
            else if (i <= q + 8)
                home(i, 0, (H - q * w) / 2 + (i - 9) * h);
            else
                home(i, W - w, (H - q * w) / 2 + (i - q - 9) * h);
    }
}

// With no cells yet only the size is stored; otherwise the old pieces are copied first, because
// afterwards there is no other record of which were at home.
void TileBoard::Resize(int areaWidth, int areaHeight)
{
    if (m_cells.empty()) {
        m_areaWidth = areaWidth;
        m_areaHeight = areaHeight;
        return;
    }
    std::vector<BoardPiece> before = m_pieces;
    const double oldLeft = m_gridLeft;
    const double oldTop = m_gridTop;
    m_areaWidth = areaWidth;
    m_areaHeight = areaHeight;
    m_gridLeft = (areaWidth - double(GridWidth())) / 2;
    m_gridTop = (areaHeight - double(GridHeight())) / 2;
    PlaceCells();
    PlaceTray();
    // Pieces sitting on a cell, fixed ones included, snap to that cell's new position.
    std::vector<bool> onCell(m_pieces.size(), false);
    for (const BoardCell &cell : m_cells)
        if (cell.occupant > 0) {
            Piece(cell.occupant).curX = cell.cellX;
            Piece(cell.occupant).curY = cell.cellY;
            onCell[std::size_t(cell.occupant - 1)] = true;
        }
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        if (onCell[i])
            continue;
        BoardPiece &p = m_pieces[i];
        // A piece counts as at home when its old position equalled its old home, and it follows
        // the new home.
        if (before[i].curX == before[i].homeX && before[i].curY == before[i].homeY) {
            p.curX = p.homeX;
            p.curY = p.homeY;
        } else { // shown on the board or being dragged: moves with the board
            // Other pieces move by the grid's shift: area 20 wider moves the grid 10 to the right,
            // so x 200 becomes 210.
            p.curX = RoundEven(p.curX + m_gridLeft - oldLeft);
            p.curY = RoundEven(p.curY + m_gridTop - oldTop);
        }
    }
}

// Rows and columns count from 1 and the vector is row by row: row 2, column 3 of 4 columns is
// index 1 × 4 + 2 = 6.
std::size_t TileBoard::Index(int row, int col) const
{
    if (row < 1 || row > m_rows || col < 1 || col > m_cols)
        throw std::out_of_range("no such cell on the board");
    return std::size_t(row - 1) * std::size_t(m_cols) + std::size_t(col - 1);
}

// Edges count as inside and fixed pieces are skipped; where pieces overlap the lowest index wins,
// and 0 means none.
int TileBoard::TileAtPoint(double x, double y) const
{
    for (int i = 1; i <= PieceCount(); ++i) {
        const BoardPiece &p = Piece(i);
        if (p.fixed)
            continue;
        if (p.curX <= x && x <= p.curX + m_pieceWidth && p.curY <= y && y <= p.curY + m_pieceHeight)
            return i;
    }
    return 0;
}

// Ranges are half-open, and outside them, or before any layout, the default CellRef is returned.
CellRef TileBoard::CellAtPoint(int x, int y) const
{
    if (m_cells.empty() || !(m_gridLeft <= x && x < m_gridLeft + GridWidth()) ||
        !(m_gridTop <= y && y < m_gridTop + GridHeight()))
        return {};
    // Whole-number division truncates toward zero: the difference −1 of the first pixel
    // column still gives column 1.
    return {RoundEven(y - m_gridTop - 1) / m_pitch + 1, RoundEven(x - m_gridLeft - 1) / m_pitch + 1};
}

// Returns false only when input is off; a press on empty space returns true with no piece picked.
bool TileBoard::Press(double x, double y)
{
    if (!m_acceptInput)
        return false;
    m_dragIndex = TileAtPoint(x, y);
    if (m_dragIndex > 0) {
        BoardPiece &p = Piece(m_dragIndex);
        // The grab offset keeps the piece from jumping so its corner sits under the pointer.
        m_dragOffsetX = RoundEven(x - p.curX);
        m_dragOffsetY = RoundEven(y - p.curY);
        // Lifting a piece off its cell frees the cell at once, so other pieces may be dropped
        // there during the drag.
        if (p.row > 0 && p.col > 0) {
            Cell(p.row, p.col).occupant = 0;
            p.row = p.col = 0;
        }
    }
    return true;
}

bool TileBoard::DragTo(double x, double y)
{
    if (m_dragIndex == 0)
        return false;
    BoardPiece &p = Piece(m_dragIndex);
    p.curX = RoundEven(x - m_dragOffsetX);
    p.curY = RoundEven(y - m_dragOffsetY);
    return true;
}

// Off the board, or onto a fixed piece, sends the piece home; otherwise it is placed, and any
// movable occupant is sent home by PlaceOn. The drag ends in every case.
DropOutcome TileBoard::Release(double x, double y)
{
    if (m_dragIndex == 0)
        return DropOutcome::Nothing;
    const int piece = m_dragIndex;
    // The cell under the piece's centre at the release point, not where it was last drawn.
    const CellRef cell = CellAtPoint(RoundEven(x - m_dragOffsetX + m_pieceWidth / 2.0),
                                     RoundEven(y - m_dragOffsetY + m_pieceHeight / 2.0));
    DropOutcome outcome = DropOutcome::SentHome;
    if (!cell.OnBoard()) {
        SendHome(piece);
    } else {
        const int occupant = Cell(cell).occupant;
        if (occupant > 0 && Piece(occupant).fixed) {
            SendHome(piece);
        } else {
            PlaceOn(piece, cell);
            outcome = DropOutcome::Placed;
        }
    }
    m_dragIndex = 0;
    return outcome;
}

// Ending a drag without a drop always sends the piece home.
void TileBoard::CancelDrag()
{
    if (m_dragIndex == 0)
        return;
    SendHome(m_dragIndex);
    m_dragIndex = 0;
}

// The piece's previous cell is freed first and a different occupant is sent home before the piece
// takes the cell.
void TileBoard::PlaceOn(int piece, CellRef cellRef)
{
    BoardCell &cell = Cell(cellRef);
    BoardPiece &p = Piece(piece);
    if (p.row > 0 && p.col > 0)
        Cell(p.row, p.col).occupant = 0;
    if (cell.occupant > 0 && cell.occupant != piece)
        SendHome(cell.occupant);
    cell.occupant = piece;
    p.curX = cell.cellX;
    p.curY = cell.cellY;
    p.row = cellRef.row;
    p.col = cellRef.col;
}

// Row and col stay 0, so Press never frees this cell; the occupant entry is what makes Release
// send drops onto it home.
void TileBoard::FixOn(int piece, CellRef cellRef)
{
    BoardCell &cell = Cell(cellRef);
    BoardPiece &p = Piece(piece);
    cell.occupant = piece;
    p.fixed = true;
    p.curX = cell.cellX;
    p.curY = cell.cellY;
    p.row = p.col = 0;
}

void TileBoard::SendHome(int piece)
{
    BoardPiece &p = Piece(piece);
    // The cell is cleared only if it still names this piece, so another piece's claim on it is
    // kept.
    if (p.row > 0 && p.col > 0 && Cell(p.row, p.col).occupant == piece)
        Cell(p.row, p.col).occupant = 0;
    p.curX = p.homeX;
    p.curY = p.homeY;
    p.row = p.col = 0;
}

} // namespace kgame
