#pragma once
// The number sequence puzzle: five terms made by one rule, one hidden, four candidates.
// Qt-free; every random number comes from the RandomSource, in a fixed order.
#include "Random.h"

#include <array>
#include <stdexcept>

namespace vostic {

// Draws go from min to max − 1 (always min when max equals min).
struct Range {
    int min = 0;
    int max = 0;
};

struct LevelSettings {
    Range multiplier;
    Range addend;
    Range start;
};

struct Round {
    int kind = 1;        // 1: p × m + a; 2: (p + a) × m
    int multiplier = 0;
    int addend = 0;
    std::array<int, 5> terms{}; // all five, the hidden one too
    int hidden = 1;             // 1 to 5
    int answer = 0;             // the hidden term
    std::array<int, 4> candidates{};
    int rightIndex = 0; // where the answer stands among the candidates
};

// The settings allow no sequence of five different terms (or none that fits the labels).
class SequenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds on the draws, so settings that allow no sequence end in SequenceError instead of
// drawing for ever. Fair settings never come near them.
inline constexpr int MaxRestarts = 1000;
inline constexpr int MaxRedraws = 1000;

Round MakeSequence(kgame::RandomSource &random, const LevelSettings &settings);

} // namespace vostic
