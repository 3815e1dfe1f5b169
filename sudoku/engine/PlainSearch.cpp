// The seeded search without the logical techniques (the generator's fill and its
// uniqueness checks). It makes exactly the steps, draws, placements and count changes of
// the general search in Solver.cpp, in the same order, but keeps its state in cell sets:
// the empty cells, the empty cells that still take each digit, and the empty cells by
// candidate count. A placement strikes its digit from the peers that still take it and
// puts everything back when its branch fails, so no step copies or scans the grid.
#include "Board.h"
#include "TieBreak.h"

#include <bit>

namespace sudoku {

namespace {
using Set = std::array<std::uint64_t, 2>; // cell c is bit c % 64 of word c / 64

inline bool isEmpty(const Set &s) { return (s[0] | s[1]) == 0; }
inline int firstOf(const Set &s) { return s[0] ? std::countr_zero(s[0]) : 64 + std::countr_zero(s[1]); }
inline int sizeOf(const Set &s) { return std::popcount(s[0]) + std::popcount(s[1]); }
inline void flip(Set &s, int c) { s[size_t(c >> 6)] ^= std::uint64_t(1) << (c & 63); }
inline std::uint16_t bitOf(int digit) { return std::uint16_t(1u << digit); }

// The real clock is read once every this many steps; any other clock at every step.
constexpr int SystemClockStride = 8;
} // namespace

struct Board::PlainSearch {
    Board &b;
    Grid &grid;
    const bool stopAtFirst;
    const int n;
    const int cells;
    int emptyCount = 0;
    Set empty{};                       // the empty cells
    Set rootEmpty{};                   // those empty when the search began
    std::array<Set, MaxSide + 1> takes{}; // empty cells whose candidates hold digit d
    std::array<Set, MaxSide + 1> byCount{}; // empty cells by their candidate count
    CandidateFlags flags{};
    std::array<std::uint8_t, MaxCells> count{};
    int clockStride = 1;
    int untilRead = 0;
    double now = 0;

    PlainSearch(Board &board, Grid &g, bool stop)
        : b(board), grid(g), stopAtFirst(stop), n(board.m_n), cells(board.m_n * board.m_n)
    {
    }

    // Reads the grid, its rebuilt flags and the counts; false when they are not a rebuild's
    // (an empty cell's count must be its number of candidates, at least 1; filled cells
    // have none), or when no cell is empty.
    bool load(const CandidateFlags &from)
    {
        const std::uint16_t full = b.m_full;
        for (int c = 0; c < cells; ++c) {
            const std::uint16_t f = from[size_t(c)];
            if (grid.cell(c) != 0) {
                if (f != 0)
                    return false;
                continue;
            }
            const int k = b.solver.CandidateCounts[size_t(c)];
            if ((f & ~full) != 0 || k < 1 || k != std::popcount(unsigned(f)))
                return false;
            flags[size_t(c)] = f;
            count[size_t(c)] = std::uint8_t(k);
            flip(empty, c);
            flip(byCount[size_t(k)], c);
            for (int d = 1; d <= n; ++d)
                if (f & bitOf(d))
                    flip(takes[size_t(d)], c);
            ++emptyCount;
        }
        rootEmpty = empty;
        clockStride = b.m_systemClock ? SystemClockStride : 1;
        return emptyCount > 0;
    }

    // The counts as the general search keeps them: those of cells empty at the start.
    void storeCounts()
    {
        for (int w = 0; w < 2; ++w)
            for (std::uint64_t bits = rootEmpty[size_t(w)]; bits; bits &= bits - 1u) {
                const int c = w * 64 + std::countr_zero(bits);
                b.solver.CandidateCounts[size_t(c)] = count[size_t(c)];
            }
    }

    double clock()
    {
        if (--untilRead <= 0) {
            now = b.m_clock->monotonicSeconds();
            untilRead = clockStride;
        }
        return now;
    }

    // One step: the empty cell with the fewest candidates, ties broken by the seeded
    // shuffle, takes each of its candidates in turn.
    bool step()
    {
        SolverScratch &s = b.solver;
        ++s.Counters.steps;
        const double t = clock();
        if (b.deadlinePassed(t)) {
            s.SolutionCount = 0;
            return true;
        }
        int least = 1;
        while (isEmpty(byCount[size_t(least)]))
            ++least;
        const Set &tied = byCount[size_t(least)];
        const std::uint32_t counter = std::uint32_t(s.SeedCounter);
        const int k = sizeOf(tied) == 1 ? firstOf(tied) : firstTiedInShuffle(counter, cells, tied.data());
        s.SeedCounter = std::int32_t(counter + std::uint32_t(cells));
        s.Counters.draws += std::uint64_t(cells);
        if (t - b.m_lastYield >= b.m_yieldInterval) {
            storeCounts();
            b.yieldNow();
        }

        const std::uint16_t cellFlags = flags[size_t(k)];
        const int kCount = count[size_t(k)];
        flip(empty, k);
        flip(byCount[size_t(kCount)], k);
        flags[size_t(k)] = 0;
        --emptyCount;
        const Set &peers = b.m_peerSets[size_t(k)];
        for (int v = 1; v <= n; ++v) {
            if (!(cellFlags & bitOf(v)))
                continue;
            grid.cell(k) = v;
            ++s.Counters.rebuilds;
            Set &withV = takes[size_t(v)];
            const Set struck{withV[0] & peers[0] & empty[0], withV[1] & peers[1] & empty[1]};
            strike(struck, v);
            if (emptyCount == 0) {
                ++s.SolutionCount;
                s.OptionsScore = s.RunningScore;
                if (s.SolutionCount > 1 || stopAtFirst)
                    return true;
            } else if (isEmpty(byCount[0])) {
                if (step())
                    return true;
            }
            restore(struck, v);
        }
        grid.cell(k) = 0;
        ++emptyCount;
        flags[size_t(k)] = cellFlags;
        flip(byCount[size_t(kCount)], k);
        flip(empty, k);
        return false;
    }

    // Digit v leaves the struck cells; a cell brought down to one candidate or none is
    // marked as a single, as the rebuild marks it.
    void strike(const Set &struck, int v)
    {
        takes[size_t(v)][0] ^= struck[0];
        takes[size_t(v)][1] ^= struck[1];
        const std::uint16_t keep = std::uint16_t(~bitOf(v));
        for (int w = 0; w < 2; ++w)
            for (std::uint64_t bits = struck[size_t(w)]; bits; bits &= bits - 1u) {
                const int c = w * 64 + std::countr_zero(bits);
                const std::uint64_t bit = bits & (~bits + 1u);
                flags[size_t(c)] &= keep;
                const int was = count[size_t(c)];
                count[size_t(c)] = std::uint8_t(was - 1);
                byCount[size_t(was)][size_t(w)] ^= bit;
                byCount[size_t(was - 1)][size_t(w)] ^= bit;
                if (was <= 2)
                    b.solver.CellTypes.cell(c) = 1;
            }
    }

    void restore(const Set &struck, int v)
    {
        takes[size_t(v)][0] ^= struck[0];
        takes[size_t(v)][1] ^= struck[1];
        const std::uint16_t bit16 = bitOf(v);
        for (int w = 0; w < 2; ++w)
            for (std::uint64_t bits = struck[size_t(w)]; bits; bits &= bits - 1u) {
                const int c = w * 64 + std::countr_zero(bits);
                const std::uint64_t bit = bits & (~bits + 1u);
                flags[size_t(c)] |= bit16;
                const int was = count[size_t(c)];
                count[size_t(c)] = std::uint8_t(was + 1);
                byCount[size_t(was)][size_t(w)] ^= bit;
                byCount[size_t(was + 1)][size_t(w)] ^= bit;
            }
    }
};

bool Board::plainSearch(Grid &grid, bool stopAtFirst, const CandidateFlags &flags, int &empties, bool &result)
{
    makePeers();
    PlainSearch search(*this, grid, stopAtFirst);
    if (!search.load(flags))
        return false;
    result = search.step();
    search.storeCounts();
    empties = search.emptyCount; // the general search leaves its shared count so too
    return true;
}

} // namespace sudoku
