#include "EdgeTiles.h"
#include "testing/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <set>

using brenwy::EdgeTile;
using kgame::TileBoard;
using kgame::TrayRule;
using kgame::testing::ScriptedRandom;

namespace {

TileBoard Laid(int cols, int rows)
{
    TileBoard board;
    board.LayoutCells(cols, rows, brenwy::Pitch, brenwy::TileSize, brenwy::TileSize, 716, 646);
    board.LayoutTray(TrayRule::EdgeTiles);
    return board;
}

// Every tile back on the cell it was dealt to.
void Solve(TileBoard &board)
{
    for (int r = 1; r <= board.Rows(); ++r)
        for (int c = 1; c <= board.Cols(); ++c)
            if (!board.Piece(board.Cell(r, c).answer).fixed)
                board.PlaceOn(board.Cell(r, c).answer, {r, c});
}

} // namespace

TEST(BrenwyGenerate, TheDealtTilingMatchesAndTheCluesStay)
{
    struct Size {
        int cols, rows, colours, clues;
    };
    for (const Size s : {Size{2, 2, 3, 0}, Size{3, 2, 2, 1}, Size{3, 3, 4, 3}, Size{4, 4, 6, 5},
                         Size{5, 2, 1, 9}, Size{4, 3, 8, 2}}) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << s.cols << "x" << s.rows << " seed " << seed);
            kgame::DefaultRandom random;
            random.Seed(seed);
            TileBoard board = Laid(s.cols, s.rows);
            std::vector<EdgeTile> edges;
            brenwy::GenerateTiles(board, edges, random, s.colours, s.clues);
            const int n = s.cols * s.rows;

            std::set<int> dealt;
            int onBoard = 0;
            for (int r = 1; r <= s.rows; ++r)
                for (int c = 1; c <= s.cols; ++c) {
                    const kgame::BoardCell &cell = board.Cell(r, c);
                    dealt.insert(cell.answer);
                    if (cell.occupant) {
                        ++onBoard;
                        EXPECT_EQ(cell.occupant, cell.answer);
                        const kgame::BoardPiece &p = board.Piece(cell.occupant);
                        EXPECT_TRUE(p.fixed);
                        EXPECT_EQ(p.row, 0); // clues never count as placed by the player
                        EXPECT_EQ(p.curX, cell.cellX);
                    }
                }
            EXPECT_EQ(int(dealt.size()), n);
            EXPECT_EQ(onBoard, s.clues);
            for (int i = 1; i <= n; ++i) {
                const kgame::BoardPiece &p = board.Piece(i);
                if (!p.fixed) {
                    EXPECT_FALSE(p.used);
                    EXPECT_EQ(p.curX, p.homeX);
                    EXPECT_EQ(p.curY, p.homeY);
                }
                for (int k = 1; k <= 4; ++k) {
                    EXPECT_GE(edges[i].Side(k), 1);
                    EXPECT_LE(edges[i].Side(k), s.colours);
                }
            }
            Solve(board);
            const brenwy::EdgeCount count = brenwy::CountEdges(board, edges);
            EXPECT_EQ(count.inner, s.cols * (s.rows - 1) + s.rows * (s.cols - 1));
            EXPECT_EQ(count.matches, count.inner);
            EXPECT_EQ(brenwy::ScoreEdges(board, edges), 100);
        }
    }
}

TEST(BrenwyGenerate, DrawsInTheirOrder)
{
    // 2 × 2: the deal retries a used tile, the colours go top, right, bottom, left with the
    // copied sides drawing nothing, and the take-off draws a row, then a column, again
    // until it finds a tile.
    ScriptedRandom random;
    for (int t : {2, 2, 0, 3, 1}) // cells get 3, 1, 4, 2 (tile 3 drawn twice)
        random.AddPick(t, 4);
    // Colours of 3 colours, cell by cell: (1,1) all four, (1,2) top right bottom,
    // (2,1) right bottom left, (2,2) right bottom.
    for (int colour : {1, 2, 3, 1, /**/ 2, 3, 1, /**/ 3, 2, 1, /**/ 1, 3})
        random.AddPick(colour - 1, 3);
    // Take off two of the four: (2, 1), then (2, 1) again (empty now), then (1, 2).
    for (int rc : {1, 0, 1, 0, 0, 1})
        random.AddPick(rc, 2);
    TileBoard board = Laid(2, 2);
    std::vector<EdgeTile> edges;
    brenwy::GenerateTiles(board, edges, random, 3, 2);
    EXPECT_EQ(random.Left(), 0u);

    EXPECT_EQ(board.Cell(1, 1).answer, 3);
    EXPECT_EQ(board.Cell(1, 2).answer, 1);
    EXPECT_EQ(board.Cell(2, 1).answer, 4);
    EXPECT_EQ(board.Cell(2, 2).answer, 2);
    const auto sides = [&](int t) {
        return std::vector<int>{edges[t].edgeTop, edges[t].edgeRight, edges[t].edgeBottom, edges[t].edgeLeft};
    };
    EXPECT_EQ(sides(3), (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(sides(1), (std::vector<int>{2, 3, 1, 2})); // left copies tile 3's right
    EXPECT_EQ(sides(4), (std::vector<int>{3, 3, 2, 1})); // top copies tile 3's bottom
    EXPECT_EQ(sides(2), (std::vector<int>{1, 1, 3, 3}));
    EXPECT_EQ(board.Cell(2, 1).occupant, 0);
    EXPECT_EQ(board.Cell(1, 2).occupant, 0);
    EXPECT_EQ(board.Cell(1, 1).occupant, 3);
    EXPECT_EQ(board.Cell(2, 2).occupant, 2);
}

TEST(BrenwyScore, MatchingInnerEdges)
{
    // Tiles of a 2 × 2 board with four inner edges. Tiles 1 and 2 agree side by side,
    // 3 fits under 1, 4 fits nowhere.
    std::vector<EdgeTile> edges(5);
    edges[1] = {1, 2, 3, 3};
    edges[2] = {1, 1, 2, 2};
    edges[3] = {3, 1, 1, 1};
    edges[4] = {1, 3, 3, 3};
    struct Case {
        std::vector<int> cells; // occupants of (1,1), (1,2), (2,1), (2,2)
        int score;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0},
        {{1, 0, 0, 0}, 0},   // an edge next to an empty cell never matches
        {{1, 2, 0, 0}, 25},  // one matching edge of four
        {{1, 2, 3, 0}, 50},
        {{1, 2, 3, 4}, 50},  // 4 matches neither neighbour
        {{2, 1, 3, 4}, 0},
    };
    for (const Case &c : cases) {
        TileBoard board = Laid(2, 2);
        for (int i = 0; i < 4; ++i)
            if (c.cells[i])
                board.PlaceOn(c.cells[i], {i / 2 + 1, i % 2 + 1});
        EXPECT_EQ(brenwy::ScoreEdges(board, edges), c.score)
            << c.cells[0] << c.cells[1] << c.cells[2] << c.cells[3];
    }

    // Any full board of one colour matches everywhere, whatever the arrangement.
    TileBoard board = Laid(3, 1);
    std::vector<EdgeTile> one(4, EdgeTile{1, 1, 1, 1});
    board.PlaceOn(3, {1, 1});
    board.PlaceOn(1, {1, 2});
    board.PlaceOn(2, {1, 3});
    EXPECT_EQ(brenwy::ScoreEdges(board, one), 100);
    TileBoard empty = Laid(1, 1);
    EXPECT_EQ(brenwy::ScoreEdges(empty, one), 0); // no inner edge: no division by zero
}

TEST(BrenwySettings, OnlyPlayableBoardsStart)
{
    struct Case {
        brenwy::Settings s;
        int width, height;
        bool ok;
    };
    const Case cases[] = {
        {{2, 2, 3, 0}, 552, 478, true},
        {{4, 4, 6, 15}, 552, 478, true},
        {{4, 4, 6, 16}, 552, 478, true},   // every tile a clue: complete at the start
        {{4, 4, 6, 17}, 552, 478, true},   // more clues than tiles: every tile a clue
        {{4, 4, 6, 2147483647}, 552, 478, true},
        {{3, 3, 3, -1}, 552, 478, false},
        {{1, 1, 3, 0}, 552, 478, false},   // no inner edge
        {{2, 1, 3, 0}, 552, 478, true},    // two, three, five and seven tiles wait in the corner
        {{1, 3, 3, 0}, 552, 478, true},
        {{5, 1, 3, 0}, 552, 478, true},
        {{7, 1, 3, 0}, 552, 478, true},
        {{1, 7, 3, 0}, 552, 478, false},   // 504 pixels high: taller than the area
        {{0, 4, 3, 0}, 552, 478, false},
        {{3, 3, 0, 0}, 552, 478, false},
        {{3, 3, 9, 0}, 552, 478, false},   // only eight colours installed
        {{5, 3, 4, 2}, 552, 478, true},
        // The tray overlapping the board hides only outer edges: boards that fit are played.
        {{6, 2, 4, 2}, 552, 478, true},
        {{6, 2, 4, 2}, 716, 646, true},
        {{4, 5, 4, 2}, 552, 449, true},
        {{6, 4, 4, 2}, 552, 449, true},
        {{6, 5, 4, 2}, 552, 449, true},
        {{7, 6, 4, 2}, 552, 478, true},     // 504 x 432
        {{7, 6, 4, 2}, 552, 449, true},     // 432 high: just fits
        {{7, 7, 4, 2}, 552, 478, false},    // 504 high
        {{8, 5, 4, 2}, 552, 449, false},    // 576 wide
        {{4, 4, 4, 2}, 505, 400, true},
        {{4, 4, 4, 2}, 287, 400, false},    // one pixel short of 288
        {{4, 4, 4, 2}, 288, 288, true},
        {{17, 1, 4, 2}, 1280, 1024, true},
        {{6, 3, 4, 2}, 716, 646, true},     // tiles 17 and 18 wait in the corner
        {{12, 8, 4, 2}, 1280, 1024, true},
        {{100, 100, 4, 2}, 552, 478, false},
        {{1000, 1000, 4, 2}, 552, 478, false},
        {{100000, 100000, 4, 2}, 552, 478, false},
        {{609567625, 21, 2, 0}, 552, 478, false}, // a product beyond 32 bits is refused, not computed
        {{-2147483647, -2, 2, 0}, 552, 478, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(brenwy::CheckSettings(c.s, c.width, c.height, 8).empty(), c.ok)
            << c.s.cols << "x" << c.s.rows << " colours " << c.s.numColours << " clues " << c.s.clues
            << " in " << c.width << "x" << c.height;
    // What is wrong, said with the numbers.
    EXPECT_EQ(brenwy::CheckSettings({1000, 1000, 4, 2}, 552, 478, 8),
              "The board of 1000 x 1000 tiles does not fit the game area of 552 x 478 pixels.");
    EXPECT_EQ(brenwy::CheckSettings({3, 3, 9, 0}, 552, 478, 8),
              "NumColours is 9; the number of colours must be from 1 to 8, the colours whose four edge pictures are "
              "installed.");
    EXPECT_EQ(brenwy::CheckSettings({0, 3, 4, 2}, 552, 478, 8),
              "The board needs at least one column and one row (GridSizeX 0, GridSizeY 3).");
    EXPECT_EQ(brenwy::CheckSettings({3, 3, 4, -1}, 552, 478, 8), "Clues is -1; it must be 0 or more.");
    EXPECT_EQ(brenwy::CheckSettings({1, 7, 4, 2}, 552, 478, 8),
              "The board of 1 x 7 tiles does not fit the game area of 552 x 478 pixels.");
}
