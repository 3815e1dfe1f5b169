/*
 * Unit tests of the memory-grid rules: how the answer is drawn onto the cells, how progress and
 * score are counted as shapes are put on cells, and which grid settings and show times are
 * accepted. Each board is laid out by Laid before the rules run on it.
 */
#include "MemoryGrid.h"
#include "testing/ScriptedRandom.h"

#include <gtest/gtest.h>

using kgame::TileBoard;
using kgame::TrayRule;
using kgame::testing::ScriptedRandom;

namespace {

// Lays out a cols x rows board in a 552 x 478 area, the size most settings cases below also use,
// with the tray placed by the memory-grid rule.
TileBoard Laid(int cols, int rows)
{
    TileBoard board;
    board.LayoutCells(cols, rows, zindel::Pitch, zindel::ShapeSize, zindel::ShapeSize, 552, 478);
    board.LayoutTray(TrayRule::MemoryGrid);
    return board;
}

} // namespace

TEST(ZindelRules, TheAnswerIsADistinctShapePerCellDrawnInOrder)
{
    ScriptedRandom random;
    for (int p : {1, 1, 3, 0, 3, 2}) // cells get 2, 4, 1, 3 (shape 2 and 4 drawn twice)
        random.AddPick(p, 4);
    TileBoard board = Laid(2, 2);
    zindel::PlaceAnswer(board, random);
    // Left() of zero proves that each scripted pick was used, including the two that came up
    // again.
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(board.Cell(1, 1).answer, 2);
    EXPECT_EQ(board.Cell(1, 2).answer, 4);
    EXPECT_EQ(board.Cell(2, 1).answer, 1);
    EXPECT_EQ(board.Cell(2, 2).answer, 3);
    // Shown on their cells, yet nothing lies there and nothing can be taken off the board.
    EXPECT_EQ(board.Piece(4).curX, board.Cell(1, 2).cellX);
    EXPECT_EQ(board.Piece(4).curY, board.Cell(1, 2).cellY);
    EXPECT_EQ(board.Cell(1, 2).occupant, 0);
    EXPECT_EQ(zindel::Progress(board), 0);
    // ClearAnswer puts the shapes back at their home height; only Y is checked here.
    zindel::ClearAnswer(board);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(board.Piece(i).curY, board.Piece(i).homeY);
}

TEST(ZindelRules, ProgressAndScoreOfA3x3Board)
{
    TileBoard board = Laid(3, 3);
    kgame::DefaultRandom random;
    random.Seed(7);
    zindel::PlaceAnswer(board, random);
    // Progress is the share of filled cells, rounded: after 5 of 9 cells, 500 / 9 = 55.6 gives 56.
    // Shapes on the wrong cell count too.
    const int expected[] = {11, 22, 33, 44, 56, 67, 78, 89, 100};
    // Fill the cells, the first two with each other's shapes.
    for (int k = 0; k < 9; ++k) {
        const int r = k / 3 + 1, c = k % 3 + 1;
        // For k 0 and 1, the cells take the answers of cells (1,2) and (1,1); every later cell
        // takes its own answer.
        const int swap = k == 0 ? 1 : k == 1 ? 0 : k;
        board.PlaceOn(board.Cell(swap / 3 + 1, swap % 3 + 1).answer, {r, c});
        EXPECT_EQ(zindel::Progress(board), expected[k]) << k;
    }
    EXPECT_EQ(zindel::CountPlacedPieces(board, false), 9);
    // With true, only the 7 shapes on their own cells count, and Score is 100 x 7 / 9.
    EXPECT_EQ(zindel::CountPlacedPieces(board, true), 7);
    EXPECT_DOUBLE_EQ(zindel::Score(board), 700.0 / 9);
    // An empty board gives 0 for both, even though there are no cells to divide by.
    EXPECT_EQ(zindel::Score(TileBoard{}), 0.0);
    EXPECT_EQ(zindel::Progress(TileBoard{}), 0);
}

TEST(ZindelSettings, OnlyPlayableGridsStart)
{
    struct Case {
        int cols, rows, width, height;
        bool ok;
    };
    const Case cases[] = {
        {2, 2, 552, 478, true},  {4, 4, 552, 478, true},  {1, 4, 552, 478, true},
        {1, 1, 552, 478, true},  {2, 1, 552, 478, true},  {3, 1, 552, 478, true},  {1, 3, 552, 478, true},
        {0, 5, 552, 478, false}, {5, 4, 716, 646, false}, // 20 > 16 shapes
        {5, 3, 552, 478, true},  {4, 5, 716, 646, false},
        // The tray overlapping the board is no reason to refuse it; only a board larger
        // than the area is.
        {3, 5, 552, 478, true},  {6, 2, 552, 449, true},  {2, 6, 552, 449, true},
        {4, 4, 505, 400, true},  {4, 4, 288, 288, true},  {4, 4, 287, 400, false},
        {1, 7, 552, 478, false}, {8, 2, 552, 478, false}, {8, 2, 576, 144, true},
        {1, 1, 60, 400, false},
        {100, 100, 552, 478, false}, {1000, 1000, 552, 478, false}, {100000, 100000, 552, 478, false},
    };
    // CheckSettings returns an empty string for a playable grid. Four columns need 288 pixels of
    // width: 288 passes and 287 fails.
    for (const Case &c : cases)
        EXPECT_EQ(zindel::CheckSettings({c.cols, c.rows, 3}, c.width, c.height).empty(), c.ok)
            << c.cols << "x" << c.rows << " in " << c.width << "x" << c.height;
    // What is wrong, said with the numbers.
    EXPECT_EQ(zindel::CheckSettings({1000, 1000, 3}, 552, 478),
              "The grid of 1000 x 1000 has 1000000 cells; there are 16 shapes, so a grid has at most 16 cells.");
    EXPECT_EQ(zindel::CheckSettings({100, 100, 3}, 552, 478),
              "The grid of 100 x 100 has 10000 cells; there are 16 shapes, so a grid has at most 16 cells.");
    EXPECT_EQ(zindel::CheckSettings({0, 4, 3}, 552, 478),
              "The grid needs at least one column and one row (GridSizeX 0, GridSizeY 4).");
    EXPECT_EQ(zindel::CheckSettings({1, 7, 3}, 552, 478),
              "The grid of 1 x 7 cells does not fit the game area of 552 x 478 pixels.");
    // ClampShowFor keeps the show time between 1 and 65.
    EXPECT_EQ(zindel::ClampShowFor(0), 1);
    EXPECT_EQ(zindel::ClampShowFor(-5), 1);
    EXPECT_EQ(zindel::ClampShowFor(70), 65);
    EXPECT_EQ(zindel::ClampShowFor(8), 8);
}
