// Candidate flags and counts, hidden singles and locked candidates on small hand-made grids.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sudoku;
using sudoku::test::boardOfType;
using sudoku::test::gridOf;

namespace {

bool has(const CandidateFlags &f, int x, int y, int d, int n)
{
    return f[cellNumber(x, y, n)] & (1u << d);
}

// A valid full 9x9 grid.
Grid fullNine()
{
    Grid g(9);
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x)
            g(x, y) = ((y - 1) * 3 + (y - 1) / 3 + (x - 1)) % 9 + 1;
    return g;
}

} // namespace

TEST(BuildCandidates, EmptyAndFullGrids)
{
    Board b = boardOfType(5);
    CandidateFlags flags;
    int empties = -1, minCount = -1;

    const Grid empty(9);
    b.BuildCandidates(empty, flags, empties, true, minCount);
    EXPECT_EQ(empties, 81);
    EXPECT_EQ(minCount, 9);
    for (int k = 0; k < 81; ++k)
        ASSERT_EQ(b.solver.CandidateCounts[k], 9);
    b.BuildCandidates(empty, flags, empties, false, minCount);
    EXPECT_EQ(minCount, 99);

    const Grid full = fullNine();
    b.BuildCandidates(full, flags, empties, false, minCount);
    EXPECT_EQ(empties, 0);
    EXPECT_EQ(minCount, 1);
    for (int k = 0; k < 81; ++k) {
        ASSERT_EQ(b.solver.CandidateCounts[k], 1);
        ASSERT_EQ(b.solver.CellTypes.cell(k), 1);
        ASSERT_EQ(flags[k], 1u << full.cell(k)); // only its own digit fits
    }
    // Building for the empty cells processes nothing: the filled cells keep their counts.
    b.BuildCandidates(full, flags, empties, true, minCount);
    EXPECT_EQ(minCount, 99);
    EXPECT_EQ(empties, 0);
    EXPECT_EQ(b.solver.CandidateCounts[40], 1);
    b.MinCandidateCount(full, minCount);
    EXPECT_EQ(minCount, 999);
}

TEST(BuildCandidates, ClashingGivensGiveMinCountZero)
{
    // Two equal digits in a row, a column, a box; and a clean grid for contrast.
    const struct {
        const char *cells;
        int minCount;
    } cases[] = {
        {"1..1" "...." "...." "....", 0},
        {"1..." "...." "1..." "....", 0},
        {"1..." ".1.." "...." "....", 0},
        {"1..." "..1." "...." "....", 4},
    };
    Board b = boardOfType(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cells);
        CandidateFlags flags;
        int empties = 0, minCount = -1;
        b.BuildCandidates(gridOf(4, c.cells), flags, empties, false, minCount);
        EXPECT_EQ(minCount, c.minCount);
    }
}

TEST(BuildCandidates, DigitSeenTwiceLowersTheCountOnce)
{
    // (1,1) sees the 2 at (2,1) through its row and its box.
    Board b = boardOfType(1);
    CandidateFlags flags;
    int empties = 0, minCount = 0;
    b.BuildCandidates(gridOf(4, ".2.." "...." "...." "...."), flags, empties, true, minCount);
    EXPECT_EQ(b.Count(1, 1), 3);
    EXPECT_FALSE(has(flags, 1, 1, 2, 4));
    EXPECT_EQ(empties, 15);
    EXPECT_EQ(minCount, 3);
}

TEST(HiddenSingles, ColumnFindIsSeenByTheLaterSweeps)
{
    // 1 fits column 1 only at (1,1); once (1,1) holds just 1, 2 fits row 1 only at (2,1).
    Board b = boardOfType(1);
    const Grid g = gridOf(4, "...." "..12" ".1.." "....");
    CandidateFlags flags;
    int empties = 0, minCount = 0;
    b.BuildCandidates(g, flags, empties, true, minCount);
    ASSERT_EQ(b.Count(1, 1), 4);
    ASSERT_EQ(b.Count(2, 1), 3);

    bool changed = false;
    b.FindHiddenSingles(g, flags, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(flags[cellNumber(1, 1, 4)], 1u << 1);
    EXPECT_EQ(b.Count(1, 1), 1);
    EXPECT_EQ(b.solver.CellTypes(1, 1), 2);
    EXPECT_EQ(flags[cellNumber(2, 1, 4)], 1u << 2);
    EXPECT_EQ(b.Count(2, 1), 1);
    EXPECT_EQ(b.solver.CellTypes(2, 1), 2);

    // A cell whose only candidate is the hidden digit is left alone.
    b.FindHiddenSingles(g, flags, changed);
    EXPECT_FALSE(changed);
}

namespace {
// Box (1..3, 1..3) holds 2 to 7 in its two right columns, so 1, 8 and 9 are locked into
// column 1 of the box. `row5` fills row 5 from x = 2.
Grid lockedGrid(const std::string &row5)
{
    std::string cells(81, '.');
    const char *box = "23" "45" "67";
    for (int y = 1; y <= 3; ++y)
        for (int x = 2; x <= 3; ++x)
            cells[size_t(cellNumber(x, y, 9))] = box[(y - 1) * 2 + (x - 2)];
    for (size_t i = 0; i < row5.size(); ++i)
        cells[size_t(cellNumber(int(i) + 2, 5, 9))] = row5[i];
    return gridOf(9, cells);
}
} // namespace

TEST(LockedCandidates, ClearTheLineOutsideTheBox)
{
    Board b = boardOfType(5);
    const Grid g = lockedGrid("");
    CandidateFlags flags;
    int empties = 0, minCount = 0;
    b.BuildCandidates(g, flags, empties, true, minCount);
    for (int y = 4; y <= 9; ++y)
        ASSERT_TRUE(has(flags, 1, y, 1, 9) && has(flags, 1, y, 8, 9) && has(flags, 1, y, 9, 9));
    const int before = b.Count(1, 6);

    bool changed = false;
    b.FindLockedCandidates(g, flags, changed);
    EXPECT_TRUE(changed);
    for (int y = 4; y <= 9; ++y)
        for (int d : {1, 8, 9})
            EXPECT_FALSE(has(flags, 1, y, d, 9)) << y << " " << d;
    EXPECT_EQ(b.Count(1, 6), before - 3);
    EXPECT_TRUE(has(flags, 1, 1, 1, 9)); // inside the box the candidates stay
    EXPECT_TRUE(has(flags, 2, 6, 1, 9)); // other columns are untouched
}

TEST(LockedCandidates, StopAtTheFirstCellLeftWithoutCandidates)
{
    // Row 5 leaves (1,5) with 1 alone; clearing the locked 1 empties it. The 1 already
    // cleared from (1,4) stays cleared, and nothing after (1,5) is touched.
    Board b = boardOfType(5);
    const Grid g = lockedGrid("89234567");
    CandidateFlags flags;
    int empties = 0, minCount = 0;
    b.BuildCandidates(g, flags, empties, true, minCount);
    ASSERT_EQ(b.Count(1, 5), 1);

    bool changed = true;
    b.FindLockedCandidates(g, flags, changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(b.Count(1, 5), 0);
    EXPECT_FALSE(has(flags, 1, 4, 1, 9));
    EXPECT_TRUE(has(flags, 1, 6, 1, 9));
}

TEST(EliminateFromPeers, WalksRowColumnBoxAndStopsAtAnEmptiedPeer)
{
    // Row 3 leaves (1,3) with 4 alone, so taking 4 from the peers of (1,1) empties it:
    // the walk stops there with that flag still set and the later peers untouched.
    const struct {
        const char *cells;
        bool result;
        std::vector<std::pair<int, int>> lost; // peers whose 4 was taken
        std::pair<int, int> stop;              // the peer left without candidates, if any
    } cases[] = {
        {"................", true, {{2, 1}, {3, 1}, {4, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 2}}, {0, 0}},
        {"........" ".123" "....", false, {{2, 1}, {3, 1}, {4, 1}, {1, 2}}, {1, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cells);
        Board b = boardOfType(1);
        const Grid g = gridOf(4, c.cells);
        CandidateFlags flags;
        int empties = 0, minCount = 0;
        b.BuildCandidates(g, flags, empties, true, minCount);
        const CandidateFlags before = flags;
        int counts[5][5] = {};
        for (int x = 1; x <= 4; ++x)
            for (int y = 1; y <= 4; ++y)
                counts[x][y] = b.Count(x, y);

        EXPECT_EQ(b.EliminateFromPeers(flags, 1, 1, 4), c.result);
        for (int x = 1; x <= 4; ++x)
            for (int y = 1; y <= 4; ++y) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                const bool lost = std::find(c.lost.begin(), c.lost.end(), std::pair(x, y)) != c.lost.end();
                const bool stop = c.stop == std::pair(x, y);
                EXPECT_EQ(has(flags, x, y, 4, 4), has(before, x, y, 4, 4) && !lost);
                EXPECT_EQ(b.Count(x, y), counts[x][y] - (lost || stop ? 1 : 0));
            }
    }
}
