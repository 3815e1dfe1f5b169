// The puzzle generator: frozen puzzles for fixed game numbers, uniqueness, symmetry and
// the removal target over many game numbers, the deadline and the yields.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace sudoku;
using namespace sudoku::test;

// The puzzle of a game number must never change silently: saved games, shared game numbers
// and the daily game depend on it.
TEST(Generator, GameNumbersGiveTheirFrozenPuzzles)
{
    const struct {
        int key;
        std::int32_t number;
        const char *puzzle;
        const char *solution;
    } golden[] = {
        {1, 1, ".32.2..13..2.21.", "1324243131424213"},
        {1, 4242, ".23.4..13..2.14.", "1234432134122143"},
        {1, 9999999, "3..1.24..13.2..4", "3421124341322314"},
        {2, 1, "1.34.6.6..1.5....34....2.4..3.3.26.4", "153426264315526143431562645231312654"},
        {2, 4242, "4....1..56...6314..1432...15..6....3", "436251125634263145514326341562652413"},
        {2, 9999999, ".6432.31..541....26....345..36.3614.", "564321312654143562625413451236236145"},
        {3, 1, "..34...6..1.5....34....2.4..3...26..", "153426264315526143431562645231312654"},
        {3, 4242, "4....1..56...6..4..1..2...15..6....3", "436251125634263145514326341562652413"},
        {3, 9999999, ".6432.31..541....26....345..36.3614.", "564321312654143562625413451236236145"},
        {4, 1, "...74.8..68....16.34...7......2..4......7...83.41....65..5.67...",
         "2317458646852731623458175871642384631275715283641748365235267148"},
        {4, 4242, "...316...6....7...1.3.......6.1237.2.......8.3...1....8...462...",
         "7523164846815273621438578375641237528164146873252137458658462731"},
        {4, 9999999, "..35..6....2.7.5.16.....4....2....1....6.....41.7.5.2....4..56..",
         "1735486268421735216783544583627183147526527634187658214334215687"},
        {5, 1, "......3.73..756....9...1....6....28.5...1...9.89....4....4...6....537..49.8......",
         "856249317314756928297381456463975281572814639189623745735498162621537894948162573"},
        {5, 4242, "..1..3..59.47...1......1.8.7..5..9....5.3.1....9..4..3.9.1......4...58.62..6..5..",
         "861923475954768312372451689723516948485239167619874253596182734147395826238647591"},
        {5, 9999999, "....948..9.7....3.1..7...5..2..69.....3...9.....41..7..9...7..8.3....7.5..123....",
         "352194867947856132186723459728369541413572986569418273295647318634981725871235694"},
    };
    for (const auto &g : golden) {
        SCOPED_TRACE(std::to_string(g.key) + " / " + std::to_string(g.number));
        Board b = boardOfType(g.key);
        b.NewGame(g.number);
        EXPECT_EQ(b.game.Puzzle.toString(), g.puzzle);
        EXPECT_EQ(b.game.Solution.toString(), g.solution);
        EXPECT_EQ(b.game.GameNumber, g.number);
    }
}

// The work of a game number is as fixed as its puzzle: the same steps, draws and rebuilds
// leave the same seed counter behind, and the same candidate counts for the next search.
TEST(Generator, GameNumbersDoTheirFrozenWork)
{
    const struct {
        int key;
        std::int32_t number;
        std::uint64_t steps, draws, rebuilds, attempts;
        std::int32_t seedAfter;
    } golden[] = {
        {1, 1, 94, 1616, 120, 8, 1617},           {1, 4242, 104, 1776, 131, 8, 6018},
        {1, 9999999, 96, 1648, 122, 8, 10001647}, {2, 1, 126, 4860, 154, 9, 4861},
        {2, 4242, 126, 4860, 154, 9, 9102},       {2, 9999999, 126, 4860, 154, 9, 10004859},
        {3, 1, 412, 15300, 469, 18, 15301},       {3, 4242, 376, 14004, 432, 18, 18246},
        {3, 9999999, 403, 14976, 459, 18, 10014975}, {4, 1, 1299, 84544, 1421, 32, 84545},
        {4, 4242, 1458, 94784, 1603, 32, 99026},  {4, 9999999, 1899, 123008, 2088, 32, 10123007},
        {5, 1, 2818, 230607, 3069, 41, 230608},   {5, 4242, 3321, 271269, 3591, 41, 275511},
        {5, 9999999, 2909, 237978, 3155, 41, 10237977},
    };
    for (const auto &g : golden) {
        SCOPED_TRACE(std::to_string(g.key) + " / " + std::to_string(g.number));
        Board b = boardOfType(g.key);
        b.solver.Counters = {};
        b.NewGame(g.number, HalfTurn);
        EXPECT_EQ(b.solver.Counters.steps, g.steps);
        EXPECT_EQ(b.solver.Counters.draws, g.draws);
        EXPECT_EQ(b.solver.Counters.rebuilds, g.rebuilds);
        EXPECT_EQ(b.solver.Counters.attempts, g.attempts);
        EXPECT_EQ(b.solver.SeedCounter, g.seedAfter);
    }
}

// For many game numbers of each type: a valid solution, the givens taken from it, exactly
// one solution (counted by a solver of the test's own), the symmetry closed, the target
// kept, and no remaining group that could still be taken away.
class EveryType : public ::testing::TestWithParam<int> {};

TEST_P(EveryType, TwoHundredGameNumbersMakeUniqueSymmetricPuzzles)
{
    const int key = GetParam();
    Board b = boardOfType(key);
    const CGameType &t = *b.CurGameType;
    const int n = t.RowLen;
    const int code = t.Symmetry(0, 0);
    const int target = t.RemoveCount(0);

    for (std::int32_t number = 1; number <= 200; ++number) {
        SCOPED_TRACE(number);
        b.NewGame(number * 7919);
        ASSERT_TRUE(isValidSolution(b.game.Solution, t.SubLenX, t.SubLenY));
        for (int k = 0; k < n * n; ++k)
            ASSERT_TRUE(b.game.Puzzle.cell(k) == 0 || b.game.Puzzle.cell(k) == b.game.Solution.cell(k));
        ASSERT_EQ(countSolutions(b.game.Puzzle, t.SubLenX, t.SubLenY), 1);
        ASSERT_EQ(b.game.Guesses, b.game.Puzzle);
        ASSERT_TRUE(b.game.m_PuzzleOn);
        ASSERT_EQ(b.solver.Deadline, 0);

        const int removed = b.game.Puzzle.countEmpty();
        ASSERT_GT(removed, 0);
        for (int x = 1; x <= n; ++x)
            for (int y = 1; y <= n; ++y)
                if (b.game.Puzzle(x, y) == 0) {
                    for (const auto &[px, py] : Board::SymmetryGroup(code, n, x, y))
                        ASSERT_EQ(b.game.Puzzle(px, py), 0) << x << "," << y;
                }

        if (removed > target) {
            // Only the last group may pass the target.
            ASSERT_LE(removed - target, int(Board::SymmetryGroup(code, n, 1, 2).size()));
            continue;
        }
        // The removal ran out of groups: taking any remaining group loses uniqueness.
        std::set<int> seen;
        for (int k = 0; k < n * n; ++k) {
            if (b.game.Puzzle.cell(k) == 0 || seen.count(k))
                continue;
            Grid fewer = b.game.Puzzle;
            for (const auto &[px, py] : Board::SymmetryGroup(code, n, cellX(k, n), cellY(k, n))) {
                fewer(px, py) = 0;
                seen.insert(cellNumber(px, py, n));
            }
            ASSERT_EQ(countSolutions(fewer, t.SubLenX, t.SubLenY), 2) << "cell " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryType, ::testing::Values(1, 2, 3, 4, 5));

TEST(Generator, SameNumberSamePuzzleAndSymmetryOverride)
{
    Board b = boardOfType(5);
    b.NewGame(31337);
    const Grid puzzle = b.game.Puzzle, solution = b.game.Solution;
    EXPECT_EQ(b.solver.SymmetryOverride, -1);
    b.NewGame(31337, -1);
    EXPECT_EQ(b.game.Puzzle, puzzle);
    EXPECT_EQ(b.game.Solution, solution);

    // Quarter turns, and no symmetry at all: still one solution each.
    for (int code : {16, 0, 3}) {
        SCOPED_TRACE(code);
        b.NewGame(31337, code);
        EXPECT_EQ(b.solver.SymmetryOverride, code);
        EXPECT_EQ(b.game.Solution, solution); // the full grid does not depend on the symmetry
        EXPECT_EQ(countSolutions(b.game.Puzzle, 3, 3), 1);
        if (code == 16) {
            for (int k = 0; k < 81; ++k) {
                if (b.game.Puzzle.cell(k) == 0) {
                    EXPECT_EQ(b.game.Puzzle(10 - cellY(k, 9), cellX(k, 9)), 0);
                }
            }
        }
    }
}

TEST(Generator, NumberZeroDrawsANumberThatReplays)
{
    FakeClock clock;
    clock.seed = 20261214;
    Board b = boardOfType(2);
    b.setClock(&clock);
    b.NewGame(0);
    const std::int32_t drawn = b.game.GameNumber;
    EXPECT_GE(drawn, 0);
    EXPECT_LT(drawn, 10000000);
    const Grid puzzle = b.game.Puzzle;
    clock.seed = 7;
    b.NewGame(drawn);
    EXPECT_EQ(b.game.Puzzle, puzzle);
}

TEST(Generator, TellsTheViewWhatItTakesAwayAndPutsBack)
{
    RecordingView view;
    Board b = boardOfType(5);
    b.setView(&view);
    b.NewGame(4242);
    EXPECT_EQ(view.removed - view.restored, b.game.Puzzle.countEmpty());
    EXPECT_GT(view.restored, 0);
    EXPECT_EQ(view.busy, (std::vector<bool>{true, false}));
    EXPECT_GE(view.displays, 2); // the empty board, then the givens
}

// A rating or a new game asked for in the middle of a generation is refused, so the puzzle
// still comes from its game number alone.
TEST(Generator, RatingAndNewGameAreRefusedWhileAPuzzleIsMade)
{
    Board plain = boardOfType(5);
    plain.NewGame(4242);

    RecordingView view;
    Board b = boardOfType(5);
    b.setView(&view);
    std::vector<int> refusals;
    view.onFirstRemoval = [&] {
        for (const auto &call : std::vector<std::function<void()>>{[&] { b.Difficulty(); }, [&] { b.NewGame(7); }}) {
            try {
                call();
            } catch (const EngineError &e) {
                refusals.push_back(e.number());
            }
        }
        EXPECT_TRUE(b.isGenerating());
    };
    b.NewGame(4242);
    EXPECT_EQ(refusals, (std::vector<int>{EngineError::PuzzleBeingMade, EngineError::PuzzleBeingMade}));
    EXPECT_EQ(b.game.GameNumber, 4242);
    EXPECT_EQ(b.game.Puzzle, plain.game.Puzzle);
    EXPECT_EQ(b.game.Solution, plain.game.Solution);
    EXPECT_FALSE(b.isGenerating());
    EXPECT_TRUE(b.game.m_PuzzleOn);
    EXPECT_EQ(view.busy, (std::vector<bool>{true, false}));
    EXPECT_NO_THROW(b.Difficulty()); // and again once it is made
}

TEST(Deadline, AFillThatRunsOutOfTimeIsAnError)
{
    FakeClock clock;
    clock.stepPerRead = 1.0; // every reading is a second later: 30 readings reach the deadline
    RecordingView view;
    Board b = boardOfType(5);
    b.setClock(&clock);
    b.setView(&view);
    try {
        b.NewGame(4242);
        FAIL() << "no error";
    } catch (const EngineError &e) {
        EXPECT_EQ(e.number(), EngineError::GenerationTimeout);
    }
    EXPECT_EQ(b.game.Solution.countEmpty(), 81);
    EXPECT_EQ(b.solver.Deadline, 0);
    EXPECT_FALSE(b.isGenerating());
    EXPECT_EQ(view.busy.back(), false);
    EXPECT_FALSE(b.game.m_PuzzleOn);
}

TEST(Deadline, RemovalStopsAndKeepsAUniquePuzzle)
{
    // The deadline passes at the first removal: that attempt is put back and play starts
    // on the full grid.
    FakeClock clock;
    RecordingView view;
    view.onFirstRemoval = [&] { clock.now += 31; };
    Board b = boardOfType(5);
    b.setClock(&clock);
    b.setView(&view);
    b.NewGame(4242);
    EXPECT_EQ(b.game.Puzzle, b.game.Solution);
    EXPECT_EQ(b.solver.Deadline, 0);
    EXPECT_TRUE(b.game.m_PuzzleOn);
    EXPECT_EQ(view.removed, view.restored);
}

TEST(Generator, DifficultyOutsideTheTypeFailsAfterTheFullGrid)
{
    Board b = boardOfType(5);
    b.settings.Difficulty = -1;
    try {
        b.NewGame(99);
        FAIL() << "no error";
    } catch (const EngineError &e) {
        EXPECT_EQ(e.number(), EngineError::SubscriptRange);
    }
    EXPECT_TRUE(isValidSolution(b.game.Solution, 3, 3));
    EXPECT_EQ(b.solver.Deadline, 0);

    // Above the type's range it is lowered when the type is set.
    b.settings.Difficulty = 4;
    b.SetGameType(b.CurGameType);
    EXPECT_EQ(b.settings.Difficulty, 0);
    EXPECT_THROW(Board().NewGame(1), EngineError); // no grid type yet
}

TEST(Generator, YieldsAreSpacedByTheInterval)
{
    FakeClock clock;
    clock.stepPerRead = 0.0002;
    RecordingYield yields(clock);
    Board b = boardOfType(5);
    b.setClock(&clock);
    b.setYieldHook(&yields);
    b.setYieldInterval(0.005);
    b.NewGame(4242);
    ASSERT_GT(yields.at.size(), 3u);
    for (size_t i = 1; i < yields.at.size(); ++i)
        EXPECT_GE(yields.at[i] - yields.at[i - 1], 0.005 - 1e-9);
}

TEST(Play, ProgressAndScoreBeforeAndDuringAGame)
{
    Board b = boardOfType(1);
    EXPECT_EQ(b.ProgressPercent(), 0);
    EXPECT_EQ(b.Score(), 0);

    b.NewGame(4242); // ".23.4..13..2.14." with solution "1234432134122143"
    b.game.EmptyAtStart = b.CountEmpty();
    ASSERT_EQ(b.game.EmptyAtStart, 8);
    EXPECT_EQ(b.ProgressPercent(), 0);
    b.game.Guesses(1, 1) = 1; // right
    b.game.Guesses(4, 1) = 3; // wrong
    EXPECT_DOUBLE_EQ(b.ProgressPercent(), 25);
    EXPECT_DOUBLE_EQ(b.Score(), 12.5);
    b.game.Guesses = b.game.Solution;
    EXPECT_DOUBLE_EQ(b.ProgressPercent(), 100);
    EXPECT_DOUBLE_EQ(b.Score(), 100);
}
