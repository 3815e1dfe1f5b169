#pragma once
// Whole numbers from fractions round halves to even throughout the game.
#include <cmath>

namespace sudoku {

inline int roundHalfEven(double v) { return int(std::nearbyint(v)); }

} // namespace sudoku
