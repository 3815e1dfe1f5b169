/*
 * Builds the test helpers: a solver independent of the engine, a board set to a catalogue grid
 * type by key, and grids parsed from row text. The solver places the givens into row, column and
 * box bit masks, then searches, always branching on the empty cell with the fewest free digits,
 * until the count reaches the limit.
 */
#include "TestSupport.h"

#include <bit>
#include <stdexcept>

namespace sudoku::test {

namespace {

// A small solver that shares no code with the engine: unit masks, most constrained cell
// first, stop at the limit.
struct Counter {
    int n = 0, boxW = 0, boxH = 0, limit = 0, found = 0;
    int cells[MaxCells] = {};
    // Bit v of each mask is set while digit v stands in that unit; bit 0 stays unused.
    unsigned row[MaxSide] = {}, col[MaxSide] = {}, box[MaxSide] = {};

    // For n=4, boxW=2, boxH=2: cell 7 (row 1, column 3) is in box 0*2+1 = 1.
    int boxOf(int k) const { return (k / n) / boxH * (n / boxW) + (k % n) / boxW; }

    bool place(int k, int v)
    {
        const unsigned bit = 1u << v;
        const int r = k / n, c = k % n, b = boxOf(k);
        if ((row[r] | col[c] | box[b]) & bit)
            return false;
        row[r] |= bit;
        col[c] |= bit;
        box[b] |= bit;
        cells[k] = v;
        return true;
    }
    void lift(int k)
    {
        const unsigned bit = ~(1u << cells[k]);
        row[k / n] &= bit;
        col[k % n] &= bit;
        box[boxOf(k)] &= bit;
        cells[k] = 0;
    }
    void search()
    {
        int best = -1, bestCount = 99;
        unsigned bestFree = 0;
        for (int k = 0; k < n * n; ++k) {
            if (cells[k])
                continue;
            // Keeps bits 1..n only: for n=4 the mask is binary 11110.
            const unsigned free = ~(row[k / n] | col[k % n] | box[boxOf(k)]) & (((1u << n) - 1) << 1);
            const int c = std::popcount(free);
            // A cell with no free digit wins with count 0, and the loop below then tries nothing,
            // so that branch ends.
            if (c < bestCount) {
                best = k;
                bestCount = c;
                bestFree = free;
            }
        }
        if (best < 0) {
            ++found;
            return;
        }
        for (int v = 1; v <= n && found < limit; ++v)
            if (bestFree & (1u << v)) {
                place(best, v);
                search();
                lift(best);
            }
    }
};

} // namespace

int countSolutions(const Grid &grid, int boxW, int boxH, int limit)
{
    Counter c;
    c.n = grid.side();
    c.boxW = boxW;
    c.boxH = boxH;
    c.limit = limit;
    for (int k = 0; k < grid.cellCount(); ++k) {
        c.cells[k] = 0;
        // Clashing givens give 0 at once, before any search.
        if (grid.cell(k) != 0 && !c.place(k, grid.cell(k)))
            return 0;
    }
    c.search();
    return c.found;
}

bool isValidSolution(const Grid &grid, int boxW, int boxH)
{
    // A full grid has no empty cell, so the search counts exactly one solution once every cell has
    // been placed without a clash.
    return grid.countEmpty() == 0 && countSolutions(grid, boxW, boxH, 1) == 1;
}

Board boardOfType(int key)
{
    Board b;
    b.SetGameType(colGameType::Standard().Item(std::to_string(key)));
    return b;
}

Grid gridOf(int n, const std::string &cells)
{
    Grid g;
    if (!Grid::fromString(n, cells, g))
        throw std::invalid_argument("bad grid text: " + cells);
    return g;
}

} // namespace sudoku::test
