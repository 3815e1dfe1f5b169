// Grid types, the catalogue and the symmetry groups of the generator.
#include "Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace sudoku;

TEST(Catalogue, HoldsTheFiveGridTypesInKeyOrder)
{
    struct Row {
        const char *name;
        int n, boxW, boxH;
        const char *size;
        int removeCount, symmetry, pencilRows, pencilPerRow;
    };
    const Row rows[] = {
        {"4x4", 4, 2, 2, "Large", 16, 8, 2, 2},
        {"6x6", 6, 3, 2, "Large", 16, 8, 2, 3},
        {"6x6", 6, 3, 2, "Large", 999, 8, 2, 3},
        {"8x8", 8, 4, 2, "Medium", 999, 32, 3, 3},
        {"9x9 ", 9, 3, 3, "Medium", 60, 32, 3, 3},
    };
    const colGameType cat = colGameType::Standard();
    ASSERT_EQ(cat.Count(), 5);
    for (int key = 1; key <= 5; ++key) {
        SCOPED_TRACE(key);
        const Row &r = rows[key - 1];
        const GameTypePtr t = cat.Item(std::to_string(key));
        EXPECT_EQ(t, cat.Item(key)); // added in key order, so position and key agree
        EXPECT_EQ(t->Name, r.name);
        EXPECT_EQ(t->RowLen, r.n);
        EXPECT_EQ(t->SubLenX, r.boxW);
        EXPECT_EQ(t->SubLenY, r.boxH);
        EXPECT_EQ(t->Size, r.size);
        EXPECT_EQ(t->Key, key);
        EXPECT_EQ(t->DisplayIndex, key - 1);
        EXPECT_EQ(t->DigitMode, 1);
        EXPECT_EQ(t->PencilNumRows, r.pencilRows);
        EXPECT_EQ(t->PencilNumPerRow, r.pencilPerRow);
        EXPECT_EQ(t->NumDifficulties(), 0);
        EXPECT_EQ(t->RemoveCount(0), r.removeCount);
        for (double seconds : {0.0, 12345.5, 86399.0})
            EXPECT_EQ(t->Symmetry(0, seconds), r.symmetry);
    }
}

TEST(Catalogue, UnknownKeysPositionsAndIndexesRaise)
{
    colGameType cat = colGameType::Standard();
    for (const char *key : {"6", "", "0", "K3"}) {
        SCOPED_TRACE(key);
        try {
            cat.Item(std::string(key));
            FAIL();
        } catch (const EngineError &e) {
            EXPECT_EQ(e.number(), EngineError::InvalidCall);
        }
    }
    EXPECT_THROW(cat.Item(0), EngineError);
    EXPECT_THROW(cat.Item(6), EngineError);
    EXPECT_THROW(cat.Item(1)->RemoveCount(1), EngineError);
    EXPECT_THROW(cat.Item(1)->RemoveCount(-1), EngineError);
    EXPECT_THROW(cat.Item(1)->Symmetry(-1, 0), EngineError);
    try {
        cat.Add("dup", 4, 2, 2, "Large", 3, {1}, {1}, 2, 2);
        FAIL();
    } catch (const EngineError &e) {
        EXPECT_EQ(e.number(), EngineError::DuplicateKey);
    }
    EXPECT_EQ(cat.Count(), 5);
    // Remove passes its text on without the "K".
    EXPECT_THROW(cat.Remove("3"), EngineError);
    cat.Remove("K3");
    EXPECT_EQ(cat.Count(), 4);
    EXPECT_THROW(cat.Item("3"), EngineError);
}

TEST(Catalogue, SymmetryPicksTheFirstBitAfterTheSecondsDigit)
{
    struct Case {
        int mask;
        double seconds;
        int expected;
    };
    const Case cases[] = {
        {0, 5, 0},
        {1 << 10, 5, 0},             // bits above 9 are never chosen
        {1 | 4 | 64, 0, 4},          // s = 0: bits 1, 2, ... -> bit 2
        {1 | 4 | 64, 3, 64},         // s = 3: bits 4, 5, 6 -> bit 6
        {1 | 4 | 64, 7, 1},          // s = 7: bits 8, 9, 0 -> bit 0
        {2 | 8, 10.5, 2},            // 10.5 rounds to 10 (halves to even), s = 0
        {2 | 8, 11.5, 8},            // 11.5 rounds to 12, s = 2
        {256, 86399, 256},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        CGameType t;
        t.SetSymmetries({c.mask});
        EXPECT_EQ(t.Symmetry(0, c.seconds), c.expected);
    }
}

TEST(SymmetryGroups, FollowTheCodeTable)
{
    using Cells = std::vector<std::pair<int, int>>;
    // The full symmetry of the square on a 4x4 grid, in the table's order.
    EXPECT_EQ(Board::SymmetryGroup(8, 4, 1, 2),
              (Cells{{1, 2}, {2, 1}, {4, 2}, {3, 1}, {1, 3}, {2, 4}, {4, 3}, {3, 4}}));
    // Half turn on 9x9: opposite cells; the centre is its own partner.
    EXPECT_EQ(Board::SymmetryGroup(32, 9, 2, 3), (Cells{{2, 3}, {8, 7}}));
    EXPECT_EQ(Board::SymmetryGroup(32, 9, 5, 5), (Cells{{5, 5}, {5, 5}}));
    EXPECT_EQ(Board::SymmetryGroup(16, 9, 1, 2), (Cells{{1, 2}, {8, 1}, {2, 9}, {9, 8}}));
    EXPECT_EQ(Board::SymmetryGroup(256, 9, 1, 2), (Cells{{1, 2}, {2, 1}, {8, 9}, {9, 8}}));
    for (int code : {0, 3, 5, 512})
        EXPECT_EQ(Board::SymmetryGroup(code, 9, 1, 2), (Cells{{1, 2}})) << code;

    // Every code's group is closed: each member's group is the same set of cells.
    for (int code : {1, 2, 4, 8, 16, 32, 64, 128, 256})
        for (int n : {4, 6, 8, 9})
            for (int x = 1; x <= n; ++x)
                for (int y = 1; y <= n; ++y) {
                    const Cells g = Board::SymmetryGroup(code, n, x, y);
                    const std::set<std::pair<int, int>> set(g.begin(), g.end());
                    for (const auto &[px, py] : g) {
                        const Cells h = Board::SymmetryGroup(code, n, px, py);
                        ASSERT_EQ(set, (std::set<std::pair<int, int>>(h.begin(), h.end())))
                            << code << " " << n << " " << x << "," << y;
                    }
                }
}
