#pragma once
// The matching pair game's rules, without widgets: the colour codes of the squircles, the
// colour settings, a round (every squircle different but one identical pair) and the grid
// the squircles stand in.
#include "Random.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace yarrik {

using Colour = std::uint32_t; // 0x00BBGGRR

// A code 0..26 picks the outer circle colour (code mod 3), the square colour
// ((code / 3) mod 3) and the inner circle colour (code / 9) from the palette.
constexpr int CodeCount = 27;
constexpr int MinSquircles = 4; // fewer leaves some squircle without an allowed partner
constexpr int MaxSquircles = CodeCount;

struct Palette {
    std::array<Colour, 3> circle{};
    std::array<Colour, 3> square{};
};

struct Look {
    Colour outer = 0, square = 0, inner = 0;
    bool operator==(const Look &) const = default;
};

Look LookOf(int code, const Palette &palette);

// How many different looks the palette gives: 27 when its colours differ, fewer when a
// setting repeats a colour.
int DistinctLooks(const Palette &palette);

// A colour setting: one to six hexadecimal digits in the order BBGGRR, blanks around them
// allowed. The game reads it as "&h" and the setting, so a setting that brings its own
// "&H" is no number. Nothing for anything else.
std::optional<Colour> ParseColour(std::string_view text);

class RoundError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Round {
    std::vector<int> codes; // one per squircle, column by column
    int pairA = 0, pairB = 0;
};

// Draws a round of n squircles: codes whose looks all differ, then the pair, never two
// apart by 1 or 3 in index order, and the second of the pair takes the first one's code.
// Throws RoundError when n is outside MinSquircles..MaxSquircles or the palette has fewer
// looks than squircles (the draws would never end).
Round MakeRound(kgame::RandomSource &random, int n, const Palette &palette);

// Whether two picks are the identical pair, in either order.
bool IsPair(const Round &round, int first, int second);

// Where squircle k stands in a control of the given size: the grid is filled column by
// column, every squircle is square and of odd size, and the grid is centred.
struct Place {
    int left = 0, top = 0, size = 0;
};
struct Grid {
    int rows = 1, cols = 1;
    int width = 0, height = 0;
    int Cell() const;
    int Size() const;
    Place PlaceOf(int k) const;
};

} // namespace yarrik
