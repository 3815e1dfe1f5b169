#pragma once
// The seeded shuffle of a search step and the tie it breaks. The swap partners of a shuffle
// of m <= MaxCells entries are drawn from counter upwards: partner i is floor(r * m) for
// draw r of counter + i, and each position in turn swaps with its partner.
#include <cstdint>

namespace sudoku {

void drawSwapIndices(std::uint8_t *to, int m, std::uint32_t counter);

// Of the cells in `tied` (cell c is bit c % 64 of word c / 64; at least one, all below m),
// the one the shuffle of 0..m-1 drawn from counter puts first.
int firstTiedInShuffle(std::uint32_t counter, int m, const std::uint64_t tied[2]);

} // namespace sudoku
