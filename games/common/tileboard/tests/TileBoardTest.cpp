#include "TileBoard.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using kgame::CellRef;
using kgame::DropOutcome;
using kgame::TileBoard;
using kgame::TrayRule;

namespace {

// A 3 × 2 board of 72-pixel cells and 72-pixel pieces; in a 300 × 200 area its top-left
// corner is (42, 28), in a 301 × 201 area (42.5, 28.5).
TileBoard Board(int areaWidth = 300, int areaHeight = 200, int cols = 3, int rows = 2,
                TrayRule rule = TrayRule::EdgeTiles, int piece = 72)
{
    TileBoard board;
    board.LayoutCells(cols, rows, 72, piece, piece, areaWidth, areaHeight);
    board.LayoutTray(rule);
    board.SetAcceptInput(true);
    return board;
}

// Presses a piece at its top-left corner plus (dx, dy) and releases it so that its
// centre lands on (cx, cy).
DropOutcome Drag(TileBoard &board, int piece, int cx, int cy, int dx = 10, int dy = 10)
{
    const kgame::BoardPiece &p = board.Piece(piece);
    EXPECT_TRUE(board.Press(p.curX + dx, p.curY + dy));
    EXPECT_EQ(board.DragIndex(), piece);
    return board.Release(cx - board.PieceWidth() / 2 + dx, cy - board.PieceHeight() / 2 + dy);
}

} // namespace

TEST(TileBoard, CellUnderAPointAtTheBoardsEdges)
{
    struct Case {
        int area; // width and height are area and area − 100
        int x, y;
        CellRef cell;
    };
    const Case cases[] = {
        {300, 41, 30, {}},        // one pixel left of the board
        {300, 42, 28, {1, 1}},    // the first pixel column and row
        {300, 42, 27, {}},        // one pixel above
        {300, 114, 100, {1, 1}},  // on the grid lines: still the first cell
        {300, 115, 101, {2, 2}},  // one pixel past each line
        {300, 257, 171, {2, 3}},  // the last pixel
        {300, 258, 100, {}},      // right edge, exclusive
        {300, 100, 172, {}},      // bottom edge, exclusive
        {301, 42, 30, {}},        // half-pixel board: 42 lies left of 42.5
        {301, 43, 29, {1, 1}},    // −0.5 rounds to 0
        {301, 258, 172, {2, 3}},  // 258 < 258.5
    };
    for (const Case &c : cases) {
        const TileBoard board = Board(c.area, c.area - 100);
        EXPECT_EQ(board.CellAtPoint(c.x, c.y), c.cell) << c.area << " " << c.x << "," << c.y;
    }
}

TEST(TileBoard, PiecesAreCentredInTheirCells)
{
    TileBoard edges = Board();
    EXPECT_EQ(edges.Cell(2, 3).cellX, 42 + 144);
    EXPECT_EQ(edges.Cell(2, 3).cellY, 28 + 72);
    // 70-pixel shapes leave a pixel free on each side; half pixels round to even.
    TileBoard shapes = Board(301, 201, 3, 2, TrayRule::MemoryGrid, 70);
    EXPECT_EQ(shapes.Cell(1, 1).cellX, 44); // 43.5
    EXPECT_EQ(shapes.Cell(1, 2).cellX, 116); // 115.5
    EXPECT_EQ(shapes.Cell(2, 1).cellY, 102); // 101.5
}

TEST(TileBoard, TrayPlacesRoundTheBoard)
{
    struct Case {
        TrayRule rule;
        int cols, rows, piece;
        std::map<std::string, int> sides;
    };
    const Case cases[] = {
        {TrayRule::EdgeTiles, 2, 2, 72, {{"top", 2}, {"bottom", 2}}},
        {TrayRule::EdgeTiles, 3, 2, 72, {{"top", 4}, {"bottom", 2}}},
        {TrayRule::EdgeTiles, 3, 3, 72, {{"top", 4}, {"bottom", 5}}},
        {TrayRule::EdgeTiles, 5, 2, 72, {{"top", 4}, {"bottom", 4}, {"left", 2}}},
        {TrayRule::EdgeTiles, 4, 4, 72, {{"top", 4}, {"bottom", 4}, {"left", 4}, {"right", 4}}},
        {TrayRule::EdgeTiles, 5, 1, 72, {{"corner", 5}}},
        {TrayRule::EdgeTiles, 7, 1, 72, {{"corner", 7}}},
        {TrayRule::EdgeTiles, 6, 3, 72, {{"top", 4}, {"bottom", 4}, {"left", 4}, {"right", 4}, {"corner", 2}}},
        {TrayRule::MemoryGrid, 2, 2, 70, {{"top", 2}, {"bottom", 2}}},
        {TrayRule::MemoryGrid, 7, 1, 70, {{"top", 3}, {"bottom", 4}}},
        {TrayRule::MemoryGrid, 11, 1, 70, {{"top", 5}, {"bottom", 6}}},
        {TrayRule::MemoryGrid, 13, 1, 70, {{"top", 4}, {"bottom", 4}, {"left", 2}, {"right", 3}}},
        {TrayRule::MemoryGrid, 4, 4, 70, {{"top", 4}, {"bottom", 4}, {"left", 4}, {"right", 4}}},
        {TrayRule::MemoryGrid, 3, 1, 70, {{"corner", 3}}},
    };
    const int W = 716, H = 646;
    for (const Case &c : cases) {
        const TileBoard board = Board(W, H, c.cols, c.rows, c.rule, c.piece);
        std::map<std::string, int> sides;
        for (int i = 1; i <= board.PieceCount(); ++i) {
            const kgame::BoardPiece &p = board.Piece(i);
            EXPECT_EQ(p.curX, p.homeX);
            EXPECT_EQ(p.curY, p.homeY);
            const std::string side = p.homeX == 0 && p.homeY == 0 ? "corner"
                                     : p.homeY == 0               ? "top"
                                     : p.homeY == H - c.piece - (c.rule == TrayRule::EdgeTiles ? 2 : 0)
                                         ? "bottom"
                                     : p.homeX == 0 ? "left"
                                     : p.homeX == W - c.piece - (c.rule == TrayRule::EdgeTiles ? 2 : 0)
                                         ? "right"
                                         : "elsewhere";
            ++sides[side];
        }
        EXPECT_EQ(sides, c.sides) << c.cols << " x " << c.rows;
    }

    // Exact places: the rows are centred, the side columns centred on q pieces.
    const TileBoard four = Board(W, H, 2, 2);
    EXPECT_EQ(four.Piece(1).homeX, 284); // (716 − 148) / 2
    EXPECT_EQ(four.Piece(4).homeX, 358);
    EXPECT_EQ(four.Piece(4).homeY, 572);
    const TileBoard thirteen = Board(W, H, 13, 1, TrayRule::MemoryGrid, 70);
    EXPECT_EQ(thirteen.Piece(9).homeY, 253);  // (646 − 2·70) / 2
    EXPECT_EQ(thirteen.Piece(11).homeY, 253);
    EXPECT_EQ(thirteen.Piece(13).homeY, 393);
}

TEST(TileBoard, ACancelledDragSendsThePieceHomeAndDropsNothing)
{
    TileBoard board = Board(516, 400, 2, 2);
    board.SetAcceptInput(true);
    board.PlaceOn(1, {1, 1});
    board.Press(board.Piece(1).curX + 1, board.Piece(1).curY + 1);
    board.DragTo(300, 300);
    board.CancelDrag();
    EXPECT_EQ(board.DragIndex(), 0);
    EXPECT_EQ(board.Cell(1, 1).occupant, 0);
    EXPECT_EQ(board.Piece(1).curX, board.Piece(1).homeX);
    EXPECT_EQ(board.Piece(1).curY, board.Piece(1).homeY);
    EXPECT_EQ(board.Release(board.Cell(1, 1).cellX + 1, board.Cell(1, 1).cellY + 1), DropOutcome::Nothing);
    board.CancelDrag(); // nothing held: nothing happens
    EXPECT_EQ(board.Cell(1, 1).occupant, 0);
}

TEST(TileBoard, PressesAndDrops)
{
    TileBoard board = Board(516, 400, 2, 2); // board at (186, 128), tray rows at 0 and 326
    const int x0 = 186, y0 = 128;
    ASSERT_EQ(board.Piece(1).homeY, 0);

    // A press on nothing changes nothing; the release that follows does nothing.
    EXPECT_TRUE(board.Press(5, 200));
    EXPECT_EQ(board.DragIndex(), 0);
    EXPECT_EQ(board.Release(x0 + 10, y0 + 10), DropOutcome::Nothing);

    // Onto an empty cell, by the centre at the release point (not the last drawn place).
    board.Press(board.Piece(1).curX + 5, 5);
    board.DragTo(0, 0);
    EXPECT_EQ(board.Release(x0 + 100 - 31 + 5, y0 + 10 - 36 + 5), DropOutcome::Placed);
    EXPECT_EQ(board.Cell(1, 2).occupant, 1);
    EXPECT_EQ(board.Piece(1).row, 1);
    EXPECT_EQ(board.Piece(1).col, 2);
    EXPECT_EQ(board.Piece(1).curX, board.Cell(1, 2).cellX);

    // Picking it up frees the cell at once; dropped back, it lies there again.
    board.Press(board.Piece(1).curX + 1, board.Piece(1).curY + 1);
    EXPECT_EQ(board.Cell(1, 2).occupant, 0);
    EXPECT_EQ(board.Piece(1).row, 0);
    EXPECT_EQ(board.Release(board.Cell(1, 2).cellX + 1, board.Cell(1, 2).cellY + 1), DropOutcome::Placed);
    EXPECT_EQ(board.Cell(1, 2).occupant, 1);

    // Onto a cell held by a movable piece: that one goes home.
    EXPECT_EQ(Drag(board, 2, x0 + 100, y0 + 10), DropOutcome::Placed);
    EXPECT_EQ(board.Cell(1, 2).occupant, 2);
    EXPECT_EQ(board.Piece(1).curX, board.Piece(1).homeX);
    EXPECT_EQ(board.Piece(1).curY, board.Piece(1).homeY);
    EXPECT_EQ(board.Piece(1).row, 0);

    // From one cell onto another: the first cell is freed.
    EXPECT_EQ(Drag(board, 2, x0 + 10, y0 + 100), DropOutcome::Placed);
    EXPECT_EQ(board.Cell(1, 2).occupant, 0);
    EXPECT_EQ(board.Cell(2, 1).occupant, 2);

    // The centre on the board's first pixel column lands in column 1; one further left,
    // off the board, the piece goes home.
    EXPECT_EQ(Drag(board, 3, x0, y0 + 10), DropOutcome::Placed);
    EXPECT_EQ(board.Cell(1, 1).occupant, 3);
    EXPECT_EQ(Drag(board, 3, x0 - 1, y0 + 10), DropOutcome::SentHome);
    EXPECT_EQ(board.Cell(1, 1).occupant, 0);
    EXPECT_EQ(board.Piece(3).curX, board.Piece(3).homeX);

    // A fixed piece cannot be picked up, and a piece dropped on it goes home.
    board.FixOn(4, {2, 2});
    EXPECT_EQ(board.TileAtPoint(board.Piece(4).curX + 5, board.Piece(4).curY + 5), 0);
    EXPECT_EQ(Drag(board, 2, x0 + 100, y0 + 100), DropOutcome::SentHome);
    EXPECT_EQ(board.Cell(2, 2).occupant, 4);
    EXPECT_EQ(board.Cell(2, 1).occupant, 0);
    EXPECT_EQ(board.Piece(2).curY, board.Piece(2).homeY);

    // Without input accepted a press takes nothing.
    board.SetAcceptInput(false);
    EXPECT_FALSE(board.Press(board.Piece(1).curX + 5, board.Piece(1).curY + 5));
    EXPECT_EQ(board.DragIndex(), 0);
}

TEST(TileBoard, OverlappingPiecesAndRectangleEdges)
{
    TileBoard board = Board(300, 200, 5, 1); // five edge tiles all lie at (0, 0)
    EXPECT_EQ(board.TileAtPoint(0, 0), 1);    // the lower index, drawn below the others
    EXPECT_EQ(board.TileAtPoint(72, 72), 1);  // edges included
    EXPECT_EQ(board.TileAtPoint(73, 10), 0);
    board.Piece(1).fixed = true;
    EXPECT_EQ(board.TileAtPoint(10, 10), 2);
}

TEST(TileBoard, AResizeMovesTheBoardWithWhatLiesOnIt)
{
    TileBoard board = Board(552, 478, 2, 2);
    Drag(board, 1, 230, 200);
    board.FixOn(2, {2, 2});
    Drag(board, 3, 230, 200); // sends 1 home
    ASSERT_EQ(board.Cell(1, 1).occupant, 3);
    board.Press(board.Piece(4).curX + 3, board.Piece(4).curY + 3);
    board.DragTo(400, 300);
    const int dragX = board.Piece(4).curX;

    board.Resize(716, 646);
    EXPECT_EQ(board.GridLeft(), 286);
    EXPECT_EQ(board.Piece(3).curX, board.Cell(1, 1).cellX);
    EXPECT_EQ(board.Piece(3).curX, 286);
    EXPECT_EQ(board.Piece(2).curY, board.Cell(2, 2).cellY);
    EXPECT_EQ(board.Piece(1).curX, board.Piece(1).homeX);
    EXPECT_EQ(board.Piece(1).homeX, 284);
    EXPECT_EQ(board.Piece(4).curX, dragX + 82);
    EXPECT_EQ(board.CellAtPoint(286, 251), (CellRef{1, 1}));
}
