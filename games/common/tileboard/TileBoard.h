#pragma once
// The board two games play on: square cells in the middle of the game area, a tray of
// pieces laid round it, and a drag that picks a piece up and drops it by its centre.
// Plain data and rules only; the widget (TileBoardArea) draws it and feeds it the mouse.
//
// Rows, columns and pieces count from 1, as the games number them; 0 means "none".
#include <vector>

namespace kgame {

struct BoardCell {
    int answer = 0;   // the piece that belongs here
    int occupant = 0; // the piece lying here, 0 for none
    int cellX = 0;    // where a piece lying here is drawn (top-left)
    int cellY = 0;
};

struct BoardPiece {
    int homeX = 0; // tray place
    int homeY = 0;
    int curX = 0; // where it is drawn now
    int curY = 0;
    int row = 0; // the cell the player put it on; 0 otherwise (also for fixed pieces)
    int col = 0;
    bool used = false;  // the games' dealing marker
    bool fixed = false; // a clue: lies on its cell for good and cannot be picked up
};

struct CellRef {
    int row = 0;
    int col = 0;
    bool OnBoard() const { return row > 0 && col > 0; }
    bool operator==(const CellRef &) const = default;
};

// How the tray is laid round the board: the edge tiles leave a 2-pixel gap between
// pieces, the memory grid none and splits its pieces more evenly.
enum class TrayRule { EdgeTiles, MemoryGrid };

enum class DropOutcome { Nothing, Placed, SentHome };

// Rounds to the nearest whole number, halves to even.
int RoundEven(double value);

class TileBoard {
public:
    // Cells anew for cols × rows, every field 0; the board centred in the area and each
    // cell's drawing place centring a piece in it. The tray and the pieces are cleared.
    void LayoutCells(int cols, int rows, int pitch, int pieceWidth, int pieceHeight,
                     int areaWidth, int areaHeight);
    // Pieces anew (every field 0), each at its tray place for the rule and the area.
    void LayoutTray(TrayRule rule);
    // The area changed size: the board is centred again and everything on it, the tray
    // and a piece being dragged keep their places relative to the board and the tray.
    void Resize(int areaWidth, int areaHeight);

    int Cols() const { return m_cols; }
    int Rows() const { return m_rows; }
    int PieceCount() const { return int(m_pieces.size()); }
    int Pitch() const { return m_pitch; }
    int PieceWidth() const { return m_pieceWidth; }
    int PieceHeight() const { return m_pieceHeight; }
    // The board's top-left corner in the area; not rounded (half pixels stay).
    double GridLeft() const { return m_gridLeft; }
    double GridTop() const { return m_gridTop; }
    int GridWidth() const { return m_pitch * m_cols; }
    int GridHeight() const { return m_pitch * m_rows; }

    BoardCell &Cell(int row, int col) { return m_cells.at(Index(row, col)); }
    const BoardCell &Cell(int row, int col) const { return m_cells.at(Index(row, col)); }
    BoardCell &Cell(CellRef c) { return Cell(c.row, c.col); }
    BoardPiece &Piece(int i) { return m_pieces.at(std::size_t(i - 1)); }
    const BoardPiece &Piece(int i) const { return m_pieces.at(std::size_t(i - 1)); }

    // The first piece in index order whose rectangle holds the point, edges included;
    // fixed pieces are skipped. 0 for none.
    int TileAtPoint(double x, double y) const;
    // The cell under a point; (0, 0) off the board. The board's first pixel column
    // belongs to column 1 and every further column starts one pixel right of its line.
    CellRef CellAtPoint(int x, int y) const;

    // Presses are taken only while input is accepted.
    bool AcceptInput() const { return m_acceptInput; }
    void SetAcceptInput(bool accept) { m_acceptInput = accept; }

    // A press: picks up the piece under the point (freeing its cell). False when input is
    // not accepted; true otherwise, even when nothing was hit (the board is redrawn).
    bool Press(double x, double y);
    int DragIndex() const { return m_dragIndex; }
    // Moves the dragged piece with the pointer; false without one.
    bool DragTo(double x, double y);
    // The release: the dragged piece lands on the cell under its centre at the release
    // point, sending that cell's movable occupant home; off the board or onto a fixed
    // piece it goes home itself. Nothing without a dragged piece.
    DropOutcome Release(double x, double y);
    // Ends a drag without a drop: the dragged piece goes back to its tray place.
    void CancelDrag();

    // Puts a piece on a cell as a drop does (the occupant goes home; no fixed checks).
    void PlaceOn(int piece, CellRef cell);
    // Lays a piece on a cell for good, as a clue.
    void FixOn(int piece, CellRef cell);
    // Back to the tray, off any cell it lay on.
    void SendHome(int piece);

private:
    std::size_t Index(int row, int col) const;
    void PlaceCells();
    void PlaceTray();

    int m_cols = 0;
    int m_rows = 0;
    int m_pitch = 72;
    int m_pieceWidth = 72;
    int m_pieceHeight = 72;
    int m_areaWidth = 0;
    int m_areaHeight = 0;
    double m_gridLeft = 0;
    double m_gridTop = 0;
    TrayRule m_rule = TrayRule::EdgeTiles;
    std::vector<BoardCell> m_cells;
    std::vector<BoardPiece> m_pieces;
    int m_dragIndex = 0;
    int m_dragOffsetX = 0;
    int m_dragOffsetY = 0;
    bool m_acceptInput = false;
};

// Paces the drag redraws: at most one every `interval` seconds of a steady clock.
class DragPacer {
public:
    explicit DragPacer(double interval = 0.05) : m_interval(interval) {}
    // True when a redraw is due at `now`; the caller then draws and calls Drawn.
    bool Due(double now) const { return !(now - m_interval < m_lastDragDraw); }
    void Drawn(double now) { m_lastDragDraw = now; }

private:
    double m_interval;
    double m_lastDragDraw = -1e300;
};

} // namespace kgame
