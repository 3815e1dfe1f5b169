#include "Pairs.h"
#include "testing/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <set>

using kgame::testing::ScriptedRandom;
using namespace yarrik;

namespace {

// Nine different colours: circles 1..3, squares 11..13.
const Palette Plain{{1, 2, 3}, {11, 12, 13}};

} // namespace

TEST(YarrikCodes, CodeNamesOuterSquareAndInnerColours)
{
    const struct {
        int code;
        Look look;
    } cases[] = {
        {0, {1, 11, 1}},  // circle 1, square 1, circle 1
        {5, {3, 12, 1}},  // circle 3 outside, square 2, circle 1 inside
        {13, {2, 12, 2}},
        {26, {3, 13, 3}}, // circle 3, square 3, circle 3
    };
    for (const auto &c : cases)
        EXPECT_EQ(LookOf(c.code, Plain), c.look) << c.code;
    EXPECT_EQ(DistinctLooks(Plain), 27);
    // A repeated colour merges looks: two circle colours alike leave 2 × 3 × 2.
    EXPECT_EQ(DistinctLooks({{1, 1, 3}, {11, 12, 13}}), 12);
    EXPECT_EQ(DistinctLooks({{7, 7, 7}, {7, 7, 7}}), 1);
}

TEST(YarrikCodes, ColourSettingsAreHexadecimalBlueGreenRed)
{
    const struct {
        const char *text;
        std::optional<Colour> colour;
    } cases[] = {
        {"FF0000", 0xFF0000},   // blue
        {"0000ff", 0x0000FF},   // red
        {"&H00FF00", std::nullopt}, // read after an "&h" of the game's own
        {"&h00ff00", std::nullopt},
        {" 80c0ff\r", 0x80C0FF}, // a Windows editor's line end
        {"ff", 0xFF},           // short values are the low digits
        {"", std::nullopt},
        {"&H", std::nullopt},
        {"1234567", std::nullopt},
        {"12G456", std::nullopt},
        {"0x1234", std::nullopt},
        {"-12", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseColour(c.text), c.colour) << '"' << c.text << '"';
}

TEST(YarrikRound, DrawsDistinctCodesThenThePair)
{
    ScriptedRandom r;
    for (int code : {4, 9, 4, 20, 9, 0, 26})
        r.AddPick(code, 27); // the repeated 4 and 9 are drawn again
    r.AddPick(1, 5);          // pairA = 1
    for (int b : {1, 2, 4, 3})
        r.AddPick(b, 5);      // itself, a neighbour, 3 apart, then 3
    const Round round = MakeRound(r, 5, Plain);
    EXPECT_EQ(r.Left(), 0u);
    EXPECT_EQ(round.pairA, 1);
    EXPECT_EQ(round.pairB, 3);
    EXPECT_EQ(round.codes, (std::vector<int>{4, 9, 20, 9, 26}));
    EXPECT_TRUE(IsPair(round, 1, 3));
    EXPECT_TRUE(IsPair(round, 3, 1));
    EXPECT_FALSE(IsPair(round, 1, 2));
    EXPECT_FALSE(IsPair(round, 1, 1));
}

TEST(YarrikRound, ExactlyOnePairNeverOneOrThreeApart)
{
    kgame::DefaultRandom random;
    random.Seed(2024);
    std::set<std::pair<int, int>> fourPairs;
    for (int n = MinSquircles; n <= MaxSquircles; ++n)
        for (int i = 0; i < 200; ++i) {
            const Round round = MakeRound(random, n, Plain);
            ASSERT_EQ(int(round.codes.size()), n);
            const int gap = std::abs(round.pairA - round.pairB);
            ASSERT_TRUE(gap != 0 && gap != 1 && gap != 3) << round.pairA << " " << round.pairB;
            std::set<int> codes(round.codes.begin(), round.codes.end());
            ASSERT_EQ(int(codes.size()), n - 1);
            ASSERT_EQ(round.codes[round.pairA], round.codes[round.pairB]);
            if (n == 4)
                fourPairs.insert({std::min(round.pairA, round.pairB), std::max(round.pairA, round.pairB)});
        }
    // With four squircles only (0, 2) and (1, 3) are allowed.
    EXPECT_EQ(fourPairs, (std::set<std::pair<int, int>>{{0, 2}, {1, 3}}));
}

TEST(YarrikRound, CountsThatCannotBeMetAreAnErrorNotAHang)
{
    kgame::DefaultRandom random;
    for (int n : {-1, 0, 3, 28, 1000})
        EXPECT_THROW(MakeRound(random, n, Plain), RoundError) << n;
    // Two circle colours alike: 12 looks, so 13 squircles cannot all differ.
    const Palette repeated{{1, 1, 3}, {11, 12, 13}};
    EXPECT_THROW(MakeRound(random, 13, repeated), RoundError);
    const Round round = MakeRound(random, 12, repeated);
    std::set<std::tuple<Colour, Colour, Colour>> looks;
    for (int code : round.codes) {
        const Look l = LookOf(code, repeated);
        looks.insert({l.outer, l.square, l.inner});
    }
    EXPECT_EQ(looks.size(), 11u); // every look differs but the pair's
}

TEST(YarrikGrid, SquirclesFillColumnsCentredAndOdd)
{
    // 3 rows, 4 columns in 400 × 300: cell 100, size 89, lefts and tops at 5.5 + 100k.
    const Grid g{3, 4, 400, 300};
    EXPECT_EQ(g.Cell(), 100);
    EXPECT_EQ(g.Size(), 89);
    const struct {
        int k, left, top;
    } cases[] = {{0, 6, 6}, {1, 6, 106}, {3, 106, 6}, {11, 306, 206}};
    for (const auto &c : cases) {
        const Place p = g.PlaceOf(c.k);
        EXPECT_EQ(p.left, c.left) << c.k;
        EXPECT_EQ(p.top, c.top) << c.k;
        EXPECT_EQ(p.size, 89);
    }
    // A wide control centres the grid: cell 70 from the height, 63 odd.
    const Grid wide{4, 4, 552, 280};
    EXPECT_EQ(wide.Cell(), 70);
    EXPECT_EQ(wide.Size(), 63);
    EXPECT_EQ(wide.PlaceOf(0).left, 140); // 136 + 35 − 31.5, halves to even
    EXPECT_EQ(Grid({2, 2, 0, 0}).Size(), 0);
}
