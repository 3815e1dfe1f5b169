#pragma once
// The seeded random source. Every draw is a pure function of a counter, so reseeding costs
// nothing and the same counter always gives the same number: the puzzle of a game number
// depends on nothing else. Changing this mapping changes every game number's puzzle.
#include <cstdint>

namespace sudoku {

inline std::uint64_t splitMix64(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The 24 bits of the draw for a counter value.
inline std::uint64_t uniformBitsFromCounter(std::int32_t counter)
{
    return splitMix64(std::uint64_t(std::uint32_t(counter))) >> 40;
}

// A number in [0, 1) with 24 bits, exact in single precision.
inline float uniformFromCounter(std::int32_t counter)
{
    return float(uniformBitsFromCounter(counter)) * (1.0f / 16777216.0f);
}

} // namespace sudoku
