// The seeded search: draws, cell order, solution counts, rating, solve-mode messages.
#include "SeededRandom.h"
#include "TestSupport.h"
#include "TieBreak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <cstdio>

using namespace sudoku;
using namespace sudoku::test;

namespace {

// The fields of a log line, or none when the line is not in the exact format.
struct LogFields {
    int x = 0, y = 0, digit = 0, c = 0, ones = 0, e = 0, type = 0;
};
std::optional<LogFields> parseLog(const std::string &line)
{
    LogFields f;
    if (std::sscanf(line.c_str(), "(%d,%d) = %d from %d possible. Ones count=%d/%d Cell type: %d", &f.x,
                    &f.y, &f.digit, &f.c, &f.ones, &f.e, &f.type) != 7)
        return std::nullopt;
    const std::string again = "(" + std::to_string(f.x) + "," + std::to_string(f.y) + ") = " +
                              std::to_string(f.digit) + " from " + std::to_string(f.c) +
                              " possible. Ones count=" + std::to_string(f.ones) + "/" +
                              std::to_string(f.e) + " Cell type: " + std::to_string(f.type);
    if (again != line)
        return std::nullopt;
    return f;
}

const char *const FullFour = "1234" "3412" "2143" "4321";
// Two 2x2 corners swap freely: two solutions.
const char *const TwoWayFour = "..34" "3412" "..43" "4321";

} // namespace

TEST(SeededOrder, GameNumberFixesEveryDraw)
{
    FakeClock clock;
    Board b = boardOfType(5);
    b.setClock(&clock);

    std::int32_t number = 1234567;
    b.SetGameNumber(number);
    EXPECT_EQ(number, 1234567);
    EXPECT_EQ(b.solver.SeedCounter, 1234567);
    const float first = b.SeededRandom();
    b.SetSeedCounter(1234567);
    EXPECT_EQ(b.SeededRandom(), first);
    EXPECT_GE(first, 0.0f);
    EXPECT_LT(first, 1.0f);

    // 0 draws a number from the clock and hands it back.
    for (std::uint64_t seed : {1ull, 2ull, 99ull}) {
        clock.seed = seed;
        std::int32_t drawn = 0;
        b.SetGameNumber(drawn);
        EXPECT_GE(drawn, 0);
        EXPECT_LT(drawn, 10000000);
        EXPECT_EQ(b.game.GameNumber, drawn);
        EXPECT_EQ(b.solver.SeedCounter, drawn);
    }

    // A shuffle of m entries costs m draws and keeps every entry.
    b.SetSeedCounter(77);
    std::vector<int> list(81);
    std::iota(list.begin(), list.end(), 0);
    b.ShuffleList(list);
    EXPECT_EQ(b.solver.SeedCounter, 77 + 81);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 81; ++i)
        ASSERT_EQ(sorted[size_t(i)], i);
    EXPECT_NE(list, sorted);
}

TEST(SeededOrder, ATieGoesToTheTiedCellTheShuffleListsFirst)
{
    // The step's shortcut against the shuffle itself: partners drawn as floor(r * m), and
    // of each tied set the cell ShuffleList puts first, for sets of every size, counters
    // near the 32-bit wrap included.
    Board b = boardOfType(5);
    std::uint32_t mix = 12345;
    auto next = [&mix] { return mix = mix * 1103515245u + 12345u; };
    for (const int m : {16, 36, 64, 81}) {
        for (const std::uint32_t start : {0u, 77u, 4242u, 9999999u, 0x7FFFFFC0u, 0xFFFFFFE0u}) {
            for (int round = 0; round < 40; ++round) {
                const std::uint32_t counter = start + std::uint32_t(round) * std::uint32_t(m);
                SCOPED_TRACE(std::to_string(m) + " / " + std::to_string(counter));
                std::uint8_t to[MaxCells];
                drawSwapIndices(to, m, counter);
                for (int i = 0; i < m; ++i)
                    ASSERT_EQ(to[i], int((uniformBitsFromCounter(std::int32_t(counter + std::uint32_t(i))) * std::uint64_t(m)) >> 24));

                std::vector<int> order(static_cast<size_t>(m));
                std::iota(order.begin(), order.end(), 0);
                b.SetSeedCounter(std::int32_t(counter));
                b.ShuffleList(order);
                const int sizes[] = {2, 3, 5, 8, 9, 20, m};
                const int size = std::min(sizes[round % 7], m);
                std::uint64_t tied[2] = {0, 0};
                std::vector<bool> in(size_t(m), false);
                for (int got = 0; got < size;) {
                    const int c = int(next() >> 8) % m;
                    if (!in[size_t(c)]) {
                        in[size_t(c)] = true;
                        tied[c >> 6] |= std::uint64_t(1) << (c & 63);
                        ++got;
                    }
                }
                const int expected = *std::find_if(order.begin(), order.end(), [&](int c) { return in[size_t(c)]; });
                ASSERT_EQ(firstTiedInShuffle(counter, m, tied), expected) << "ties " << size;
            }
        }
    }
}

TEST(SeededOrder, CellsComeFewestCandidatesFirst)
{
    Board b = boardOfType(1);
    // All counts equal: the order is the shuffle itself.
    b.solver.CandidateCounts.fill(0);
    for (int k = 0; k < 16; ++k)
        b.solver.CandidateCounts[k] = 2;
    b.SetSeedCounter(5);
    const std::vector<int> order = b.OrderCellsByCandidates();
    b.SetSeedCounter(5);
    std::vector<int> shuffled(16);
    std::iota(shuffled.begin(), shuffled.end(), 0);
    b.ShuffleList(shuffled);
    EXPECT_EQ(order, shuffled);

    // Counts 3, 1, 2 and a 0: by count, and the 0 cell left out (trailing 0 entries).
    for (int k = 0; k < 16; ++k)
        b.solver.CandidateCounts[k] = k == 15 ? 0 : 1 + k % 3;
    const std::vector<int> byCount = b.OrderCellsByCandidates();
    for (int i = 0; i + 1 < 15; ++i)
        EXPECT_LE(b.solver.CandidateCounts[byCount[size_t(i)]], b.solver.CandidateCounts[byCount[size_t(i) + 1]]);
    EXPECT_EQ(std::count(byCount.begin(), byCount.end(), 15), 0);
    EXPECT_EQ(byCount.back(), 0);
}

TEST(SolveAndCount, ZeroOneAndTwoSolutions)
{
    const struct {
        const char *cells;
        int solutions;
        bool gridChanged;
    } cases[] = {
        {"1..4" "3412" "2143" "4321", 1, false},
        {TwoWayFour, 2, true},          // stops full, at the second solution
        {"1..1" "...." "...." "....", 0, false}, // clashing givens
        {"..23" ".1.." "4..." "....", 0, false}, // (1,1) has no candidate
        {"12.." "..4." "...." "....", 0, false}, // passes the checks, yet no solution
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cells);
        Board b = boardOfType(1);
        Grid g = gridOf(4, c.cells);
        b.SolveAndCount(g);
        EXPECT_EQ(b.solver.SolutionCount, c.solutions);
        EXPECT_EQ(countSolutions(gridOf(4, c.cells), 2, 2), c.solutions);
        if (c.gridChanged) {
            EXPECT_TRUE(isValidSolution(g, 2, 2));
            EXPECT_TRUE(Board::GridsAgree(gridOf(4, c.cells), g, true));
        } else {
            EXPECT_EQ(g, gridOf(4, c.cells));
        }
    }
}

TEST(SolveBacktrack, FillsAnEmptyGridAtTheFirstSolution)
{
    for (int key = 1; key <= 5; ++key) {
        SCOPED_TRACE(key);
        Board b = boardOfType(key);
        const int n = b.side();
        std::vector<int> order(size_t(n) * n);
        std::iota(order.begin(), order.end(), 0);
        b.SetSeedCounter(3);
        b.ShuffleList(order);
        b.SetSeedCounter(3);
        Grid g(n);
        CandidateFlags flags;
        int empties = 0, minCount = 0;
        b.BuildCandidates(g, flags, empties, true, minCount);
        const std::int32_t before = b.solver.SeedCounter;
        EXPECT_TRUE(b.SolveBacktrack(g, 1, true, flags, empties));
        const auto *t = b.CurGameType.get();
        EXPECT_TRUE(isValidSolution(g, t->SubLenX, t->SubLenY));
        // The first cell filled got 1: all counts were equal and digits go upwards.
        EXPECT_EQ(g.cell(order[0]), 1);
        // Each step drew n*n numbers.
        EXPECT_EQ((b.solver.SeedCounter - before) % (n * n), 0);
    }
}

TEST(Difficulty, RatesACopyAndLogsEachPlacement)
{
    const struct {
        const char *cells;
        int rating;
        int solutions;
    } cases[] = {
        {"1..4" "3412" "2143" "4321", 1, 1},  // every empty cell has one candidate
        {TwoWayFour, 3, 2},                   // nothing the techniques can do
        {FullFour, 0, 1},                     // no empty cell: nothing to rate
        {"................", 3, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cells);
        Board b = boardOfType(1);
        b.game.Guesses = gridOf(4, c.cells);
        EXPECT_EQ(b.Difficulty(), c.rating);
        EXPECT_FALSE(b.solver.RatingMode);
        EXPECT_EQ(b.solver.SolutionCount, c.solutions);
        EXPECT_EQ(b.game.Guesses, gridOf(4, c.cells));
        ASSERT_EQ(b.solver.SolveLog.size(), 16u);
        const int empties = gridOf(4, c.cells).countEmpty();
        for (int step = 1; step <= 16; ++step) {
            const std::string &entry = b.solver.SolveLog[size_t(step) - 1];
            if (step > empties) {
                EXPECT_TRUE(entry.empty());
                continue;
            }
            const auto f = parseLog(entry);
            ASSERT_TRUE(f) << entry;
            EXPECT_EQ(f->e, empties - step + 1); // empty cells before the placement
        }
    }

    // The two-way corner: the first placement chooses from 2 with no forced cell (score
    // 1 - 0/4), after which every cell is forced (score 1 - e/e).
    Board b = boardOfType(1);
    b.game.Guesses = gridOf(4, TwoWayFour);
    b.Difficulty();
    const auto f = parseLog(b.solver.SolveLog[0]);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->c, 2);
    EXPECT_EQ(f->ones, 0);
    EXPECT_EQ(f->e, 4);
    EXPECT_EQ(f->type, 0);
    EXPECT_FLOAT_EQ(b.solver.OptionsScore, 1.0f);
    EXPECT_EQ(b.solver.SolveLog[1].substr(b.solver.SolveLog[1].find(" from ")), " from 1 possible. Ones count=3/3 Cell type: 1");
}

TEST(SolveMode, TellsThePlayerWhatTheSearchFound)
{
    const struct {
        const char *cells;
        std::vector<int> answers;
        std::vector<std::string> shown;
        std::vector<int> styles;
        int solutions;
    } cases[] = {
        {"1..4" "3412" "2143" "4321", {}, {"T1025", "T1031"}, {36, 64}, 1},
        {TwoWayFour, {}, {"T1025", "T1026"}, {36, 48}, 2},
        {TwoWayFour, {7}, {"T1025"}, {36}, 1},     // No: stop at the first solution
        {"1..1" "...." "...." "....", {}, {"T1028"}, {48}, 0},
        {"..23" ".1.." "4..." "....", {}, {"T1028"}, {48}, 0},
        {"12.." "..4." "...." "....", {}, {"T1028"}, {48}, 0},
        {FullFour, {}, {"T1031"}, {64}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cells);
        NumberTexts texts;
        ScriptedBoxes boxes;
        boxes.answers = c.answers;
        Board b = boardOfType(1);
        b.setTexts(&texts);
        b.setMessageBoxes(&boxes);
        b.SetSolveMode(true);
        Grid g = gridOf(4, c.cells);
        b.SolveAndCount(g);
        EXPECT_EQ(boxes.shown, c.shown);
        EXPECT_EQ(boxes.styles, c.styles);
        EXPECT_EQ(b.solver.SolutionCount, c.solutions);
        if (c.solutions > 0) {
            EXPECT_TRUE(isValidSolution(b.game.Solution, 2, 2));
            EXPECT_TRUE(Board::GridsAgree(gridOf(4, c.cells), b.game.Solution, true));
        }
    }
}

TEST(Deadline, StopsTheSearchWithNoSolution)
{
    FakeClock clock;
    Board b = boardOfType(1);
    b.setClock(&clock);
    Grid g = gridOf(4, TwoWayFour);
    b.solver.Deadline = clock.now - 1;
    b.SolveAndCount(g);
    EXPECT_EQ(b.solver.SolutionCount, 0);

    b.solver.Deadline = clock.now + 1; // not reached: the search runs as usual
    g = gridOf(4, TwoWayFour);
    b.SolveAndCount(g);
    EXPECT_EQ(b.solver.SolutionCount, 2);
}
