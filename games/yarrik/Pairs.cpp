/*
 * Decodes each colour code into the three colours of a squircle, counts how many different looks a
 * palette yields, and parses the hexadecimal colour settings. MakeRound uses LookOf and
 * DistinctLooks to deal codes whose looks all differ, then copies one code onto a second index to
 * make the pair. Grid turns a control's size into a cell, an odd shape size and the centred pixel
 * place of each index.
 */
#include "Pairs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace yarrik {

namespace {

// Halves to even, as every conversion to whole pixels here does.
int ToPixel(double v)
{
    return int(std::nearbyint(v));
}

} // namespace

Look LookOf(int code, const Palette &palette)
{
    // The code is read as three base-3 digits: code 14 gives circle[2] outside, square[1] and
    // circle[1] inside.
    return {palette.circle[std::size_t(code % 3)], palette.square[std::size_t(code / 3 % 3)],
            palette.circle[std::size_t(code / 9)]};
}

int DistinctLooks(const Palette &palette)
{
    std::vector<Look> seen;
    for (int code = 0; code < CodeCount; ++code) {
        const Look look = LookOf(code, palette);
        if (std::find(seen.begin(), seen.end(), look) == seen.end())
            seen.push_back(look);
    }
    return int(seen.size());
}

std::optional<Colour> ParseColour(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // At most six digits, so the value fits in 24 bits; "  ff " gives 0xFF.
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    Colour value = 0;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        const int lower = std::tolower(static_cast<unsigned char>(c));
        value = value * 16 + Colour(std::isdigit(lower) ? lower - '0' : lower - 'a' + 10);
    }
    return value;
}

Round MakeRound(kgame::RandomSource &random, int n, const Palette &palette)
{
    if (n < MinSquircles || n > MaxSquircles)
        throw RoundError("A round needs from " + std::to_string(MinSquircles) + " to " +
                         std::to_string(MaxSquircles) + " shapes; the settings give " + std::to_string(n) + ".");
    // Repeated palette colours make different codes look alike; every squircle but the
    // pair must look different, or the player could not tell which two are meant.
    const int looks = DistinctLooks(palette);
    // This check is what lets the draw loop below end: each of the n draws needs a look not used
    // yet.
    if (n > looks)
        throw RoundError("The colours give only " + std::to_string(looks) + " different shapes for " +
                         std::to_string(n) + " places.");
    Round round;
    round.codes.reserve(std::size_t(n));
    std::vector<Look> used;
    for (int k = 0; k < n; ++k) {
        int code;
        Look look;
        do {
            code = kgame::DrawBelow(random, CodeCount);
            look = LookOf(code, palette);
        } while (std::find(used.begin(), used.end(), look) != used.end());
        round.codes.push_back(code);
        used.push_back(look);
    }
    round.pairA = kgame::DrawBelow(random, n);
    int gap;
    do {
        round.pairB = kgame::DrawBelow(random, n);
        gap = std::abs(round.pairA - round.pairB);
    } while (gap == 0 || gap == 1 || gap == 3);
    // Only pairB's old look is lost, so every other squircle still looks different from the rest.
    round.codes[std::size_t(round.pairB)] = round.codes[std::size_t(round.pairA)];
    return round;
}

bool IsPair(const Round &round, int first, int second)
{
    return (first == round.pairA && second == round.pairB) || (first == round.pairB && second == round.pairA);
}

int Grid::Cell() const
{
    if (rows < 1 || cols < 1)
        return 0;
    // A 505 by 400 area with 5 rows and 5 columns gives min(101, 80) = 80.
    return std::max(0, std::min(width / cols, height / rows));
}

int Grid::Size() const
{
    const int size = int(std::floor(Cell() * 0.9));
    // 80 * 0.9 = 72, which is even, so the size is 71.
    return size % 2 == 0 ? std::max(size - 1, 0) : size;
}

Place Grid::PlaceOf(int k) const
{
    const int cell = Cell(), size = Size();
    const int offX = ToPixel((width - double(cell) * cols) / 2), offY = ToPixel((height - double(cell) * rows) / 2);
    // k / rows is the column and k % rows the row. With a cell of 80 and a size of 71 in a width
    // of 505, offX is ToPixel(52.5) = 52, and k = 0 gets left = ToPixel(56.5) = 56.
    return {ToPixel((k / rows + 0.5) * cell + offX - size / 2.0), ToPixel((k % rows + 0.5) * cell + offY - size / 2.0),
            size};
}

} // namespace yarrik
