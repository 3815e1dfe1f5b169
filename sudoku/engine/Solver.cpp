// The seeded backtracking search: it fills a grid or counts its solutions up to two,
// visiting at each step the empty cell with the fewest candidates, ties broken by a
// shuffle whose draws follow from the game number.
#include "Board.h"
#include "SeededRandom.h"
#include "TieBreak.h"

#include <cmath>
#include <cstdio>
#include <numeric>
#include <utility>

namespace sudoku {

namespace {
inline std::uint16_t bitOf(int digit) { return std::uint16_t(1u << digit); }

// The solve mode's messages, by number in the language library.
constexpr int MsgFirstSolution = 1025;
constexpr int MsgSecondSolution = 1026;
constexpr int MsgNoSolution = 1028;
constexpr int MsgUnique = 1031;
constexpr int StyleYesNo = 36;
constexpr int StyleNotice = 48;
constexpr int StyleInfo = 64;
constexpr int AnswerNo = 7;
} // namespace

float Board::SeededRandom()
{
    ++solver.Counters.draws;
    const float r = uniformFromCounter(solver.SeedCounter);
    solver.SeedCounter = std::int32_t(std::uint32_t(solver.SeedCounter) + 1u);
    return r;
}

namespace {
// Every position swaps with one drawn from the whole list, itself included.
template <typename T> void shuffleFromCounter(T *list, int m, std::uint32_t counter)
{
    std::uint8_t to[MaxCells];
    drawSwapIndices(to, m, counter);
    for (int i = 0; i < m; ++i)
        std::swap(list[i], list[to[i]]);
}
} // namespace

void Board::ShuffleList(std::vector<int> &list)
{
    const int m = int(list.size());
    std::uint32_t counter = std::uint32_t(solver.SeedCounter);
    if (m <= MaxCells) {
        shuffleFromCounter(list.data(), m, counter);
        counter += std::uint32_t(m);
    } else {
        for (int i = 0; i < m; ++i) {
            const std::uint64_t r24 = uniformBitsFromCounter(std::int32_t(counter++));
            const int j = int((r24 * std::uint64_t(m)) >> 24);
            std::swap(list[i], list[j]);
        }
    }
    solver.SeedCounter = std::int32_t(counter);
    solver.Counters.draws += std::uint64_t(m);
}

void Board::SetGameNumber(std::int32_t &gameNum)
{
    if (gameNum == 0) {
        const std::uint64_t h = splitMix64(m_clock->entropy());
        const double r = double(h >> 11) * 0x1p-53;
        gameNum = std::int32_t(std::floor(r * 10000000.0));
    }
    game.GameNumber = gameNum;
    solver.SeedCounter = game.GameNumber;
}

void Board::shuffledIdentity(std::vector<int> &list)
{
    list.resize(size_t(m_n) * m_n);
    std::iota(list.begin(), list.end(), 0);
    ShuffleList(list);
}

std::vector<int> Board::OrderCellsByCandidates()
{
    std::vector<int> temp;
    shuffledIdentity(temp);
    const int cells = m_n * m_n;
    std::vector<int> list(size_t(cells), 0);
    int filled = 0;
    for (int c = 1; c <= m_n; ++c)
        for (int i = 0; i < cells; ++i)
            if (solver.CandidateCounts[temp[i]] == c) {
                list[filled++] = temp[i];
                if (filled == cells)
                    return list;
            }
    return list;
}

// The cell of a search step: the first empty cell of the candidate order. That is the
// empty cell with the smallest count from 1 to n that comes first in the shuffle, so the
// order itself need not be built; the draws are the same.
bool Board::pickStepCell(const Grid &grid, int &cellOut)
{
    // Rank each cell: its count when it is empty and has candidates, else past any count.
    // The shuffle is read only up to the first cell of the smallest rank; with one such
    // cell it need not be made at all, only its draws used up.
    const int cells = m_n * m_n;
    constexpr int Last = MaxSide + 1;
    std::uint8_t rank[MaxCells];
    int bestKey = Last;
    for (int k = 0; k < cells; ++k) {
        const int c = solver.CandidateCounts[size_t(k)];
        const int r = (grid.cell(k) == 0) & (c >= 1) ? c : Last;
        rank[k] = std::uint8_t(r);
        bestKey = r < bestKey ? r : bestKey;
    }
    // The first cell of that rank, and whether a second one follows it.
    int first = 0;
    while (first < cells && rank[first] != bestKey)
        ++first;
    int second = first + 1;
    while (second < cells && rank[second] != bestKey)
        ++second;
    const int ties = second < cells ? 2 : 1;
    int best = -1;
    if (bestKey != Last) {
        if (ties == 1) {
            best = first;
        } else {
            std::uint64_t tied[2] = {0, 0};
            for (int k = first; k < cells; ++k)
                if (rank[k] == bestKey)
                    tied[k >> 6] |= std::uint64_t(1) << (k & 63);
            best = firstTiedInShuffle(std::uint32_t(solver.SeedCounter), cells, tied);
        }
    }
    solver.SeedCounter = std::int32_t(std::uint32_t(solver.SeedCounter) + std::uint32_t(cells));
    solver.Counters.draws += std::uint64_t(cells);
    cellOut = best;
    return best >= 0;
}

std::string Board::logLine(int x, int y, int digit, int c, int ones, int e) const
{
    char line[160];
    std::snprintf(line, sizeof line, "(%d,%d) = %d from %d possible. Ones count=%d/%d Cell type: %d", x, y,
                  digit, c, ones, e, solver.CellTypes(x, y));
    return line;
}

void Board::SolveAndCount(Grid &grid)
{
    solver.SolutionCount = 0;
    solver.Rating = 0;
    solver.RunningScore = 0;
    solver.CellTypes.reset(m_n);
    solver.SolveLog.assign(size_t(m_n) * m_n, std::string());

    CandidateFlags flags;
    int empties = 0, minCount = 0;
    BuildCandidates(grid, flags, empties, false, minCount);
    bool ok = minCount != 0;
    if (ok) {
        SolveLogically(grid, flags, empties, true, minCount);
        ok = minCount > 0;
    }
    // A grid whose givens clash, or with a cell that nothing fits, has no solution.
    if (!ok) {
        if (game.m_SolveMode)
            showMessage(MsgNoSolution, StyleNotice);
        return;
    }
    SolveBacktrack(grid, 1, false, flags, empties);
}

bool Board::SolveBacktrack(Grid &grid, int step, bool stopAtFirst, CandidateFlags &flags,
                           int &empties)
{
    // Without the logical techniques the search runs on bit sets, where the grid allows.
    if (!(solver.RatingMode || game.m_SolveMode)) {
        bool result = false;
        if (plainSearch(grid, stopAtFirst, flags, empties, result))
            return result;
    }
    ++solver.Counters.steps;
    const double now = m_clock->monotonicSeconds();
    if (deadlinePassed(now)) {
        solver.SolutionCount = 0;
        return true;
    }
    int k = -1;
    const bool found = pickStepCell(grid, k);
    yieldIfDue(now);

    const int n = m_n;
    int ones = 0;
    if (solver.RatingMode)
        for (int i = 0; i < n * n; ++i)
            ones += grid.cell(i) == 0 && solver.CandidateCounts[i] == 1;

    if (!found) {
        // No empty cell to branch on: a full grid that passed the checks is its own one
        // solution; otherwise every empty cell is without candidates.
        if (grid.countEmpty() == 0) {
            ++solver.SolutionCount;
            solver.OptionsScore = solver.RunningScore;
            if (game.m_SolveMode)
                game.Solution = grid;
            if (stopAtFirst || solver.SolutionCount > 1)
                return true;
        }
        if (step == 1 && game.m_SolveMode)
            showMessage(solver.SolutionCount == 1 ? MsgUnique : MsgNoSolution,
                        solver.SolutionCount == 1 ? StyleInfo : StyleNotice);
        return false;
    }

    const int x = cellX(k, n), y = cellY(k, n);
    // Without the logical techniques a child search leaves the counts as the placement left
    // them, so undoing the placement's own decrements restores them; otherwise they are copied.
    const bool plain = !(solver.RatingMode || game.m_SolveMode);
    std::array<int, MaxCells> savedCounts;
    if (!plain)
        savedCounts = solver.CandidateCounts;
    std::uint8_t struck[3 * MaxSide];
    int struckCount = 0;
    const int c = solver.CandidateCounts[k];
    const std::uint16_t cellFlags = flags[k];
    for (int v = 1; v <= n; ++v) {
        if (!(cellFlags & bitOf(v)))
            continue;
        CandidateFlags next; // filled whole by the rebuild below
        grid(x, y) = v;
        --empties;
        const float remembered = solver.RunningScore;
        if (solver.RatingMode) {
            solver.SolveLog[step - 1] = logLine(x, y, v, c, ones, empties + 1);
            solver.RunningScore = float(double(solver.RunningScore) + (1.0 - double(ones) / double(empties + 1)));
        }
        int minCount = 0;
        // Without the logical techniques the flags are a plain rebuild, so they follow from
        // the parent's by taking v out of the cell's peers.
        if (!plain)
            SolveLogically(grid, next, empties, true, minCount);
        else
            placedCandidates(grid, flags, next, k, v, empties, minCount, struck, struckCount);
        if (empties == 0) {
            ++solver.SolutionCount;
            if (game.m_SolveMode) {
                game.Solution = grid;
                if (solver.SolutionCount == 1) {
                    int answer = 0;
                    showMessage(MsgFirstSolution, StyleYesNo, &answer);
                    if (answer == AnswerNo)
                        return true;
                } else {
                    showMessage(MsgSecondSolution, StyleNotice);
                    return true;
                }
            }
            solver.OptionsScore = solver.RunningScore;
            if (solver.SolutionCount > 1 || stopAtFirst)
                return true;
        } else if (minCount > 0) {
            if (SolveBacktrack(grid, step + 1, stopAtFirst, next, empties))
                return true;
        }
        if (plain) {
            for (int i = 0; i < struckCount; ++i)
                ++solver.CandidateCounts[struck[i]];
        } else {
            solver.CandidateCounts = savedCounts;
        }
        ++empties;
        if (solver.RatingMode)
            solver.RunningScore = remembered;
    }
    grid(x, y) = 0;

    if (step == 1 && game.m_SolveMode) {
        if (solver.SolutionCount == 1)
            showMessage(MsgUnique, StyleInfo);
        else if (solver.SolutionCount == 0)
            showMessage(MsgNoSolution, StyleNotice);
    }
    return false;
}

int Board::Difficulty()
{
    // The rating's search would take the generator's seeded draws and its scratch.
    if (m_generating)
        throw EngineError::puzzleBeingMade();
    // Rating works on a copy: a search that stops at a second solution leaves digits in
    // the grid it searched.
    struct RatingScope {
        bool &flag;
        ~RatingScope() { flag = false; }
    } scope{solver.RatingMode};
    solver.RatingMode = true;
    Grid copy = game.Guesses;
    SolveAndCount(copy);
    return solver.Rating;
}

void Board::PickFewestCandidateCell(const Grid &grid, int &x, int &y)
{
    int best = 9999;
    for (int i = 1; i <= m_n; ++i)
        for (int j = 1; j <= m_n; ++j) {
            if (grid(i, j) != 0)
                continue;
            const int c = Count(i, j);
            if (c < best || (c == best && SeededRandom() < 0.1f)) {
                best = c;
                x = i;
                y = j;
            }
        }
}

bool Board::GridsAgree(const Grid &a, const Grid &b, bool acceptFilled)
{
    const int n = a.side();
    for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y)
            if (b(x, y) != a(x, y) && (b(x, y) == 0 || !acceptFilled))
                return false;
    return true;
}

} // namespace sudoku
