#include "Anagram.h"
#include "testing/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using kgame::testing::ScriptedRandom;
using mirrox::Anagram;
using mirrox::Phrase;

namespace {

// A shuffle that leaves every tile in its place: a swap with itself keeps letter j at place
// j, so it is drawn again five more times before it is taken; six draws per place.
void KeepOrder(ScriptedRandom &r, int n)
{
    for (int j = 0; j < n; ++j)
        for (int t = 0; t < 6; ++t)
            r.AddPick(j, n);
}

std::vector<std::pair<int, int>> SlotCorners(const Anagram &a)
{
    std::vector<std::pair<int, int>> out;
    for (const kgame::Slot &s : a.Board().Slots())
        out.emplace_back(s.rect.left, s.rect.top);
    return out;
}

Anagram Dealt(const char32_t *text, int width = 505)
{
    ScriptedRandom r;
    const std::u32string phrase(text);
    KeepOrder(r, int(phrase.size() - std::count(phrase.begin(), phrase.end(), U' ')));
    Anagram a;
    a.Deal(r, {text, ""}, width);
    return a;
}

} // namespace

TEST(Anagram, Layout)
{
    const int sw = 505;
    {
        // One row: left edge whole((SW - 5 x 39) / 2) = whole(155) = 155.
        const Anagram a = Dealt(U"CAT", sw);
        EXPECT_EQ(SlotCorners(a), (std::vector<std::pair<int, int>>{{155, 100}, {194, 100}, {233, 100}}));
        EXPECT_FALSE(a.TwoRows());
    }
    {
        // Two rows broken at the blank (character 9): SHERLOCK from whole((SW - 10 x 39) / 2)
        // = whole(57.5) = 58, HOLMES at 145 from whole((SW - 6 x 39) / 2) + 39 = 136 + 39.
        const Anagram a = Dealt(U"SHERLOCK HOLMES", sw);
        const auto corners = SlotCorners(a);
        ASSERT_EQ(corners.size(), 14u);
        EXPECT_EQ(corners[0], std::make_pair(58, 100));
        EXPECT_EQ(corners[7], std::make_pair(58 + 7 * 39, 100));
        EXPECT_EQ(corners[8], std::make_pair(136 + 39, 145));
        EXPECT_TRUE(a.TwoRows());
        EXPECT_EQ(a.LastRowTop(), 145);
        // Tray rows at 200 and 245, breaking after tile 7.
        EXPECT_EQ(a.Board().TileAt(7).homeTop, 200);
        EXPECT_EQ(a.Board().TileAt(8).homeTop, 245);
        EXPECT_EQ(a.Board().TileAt(8).homeLeft, 58);
    }
    {
        // Fourteen characters, no blank among the first eleven: break at character 7.
        const Anagram a = Dealt(U"ABCDEFGHIJKLMN", sw);
        const auto corners = SlotCorners(a);
        EXPECT_EQ(corners[5].second, 100);
        EXPECT_EQ(corners[6].second, 145);
        EXPECT_EQ(corners[6].first, 116); // whole((505 - 7 x 39) / 2)
    }
    {
        // Blanks leave a gap in one row.
        const Anagram a = Dealt(U"ICE TEA", sw);
        const auto corners = SlotCorners(a);
        ASSERT_EQ(corners.size(), 6u);
        EXPECT_EQ(corners[3].first - corners[2].first, 2 * 39);
    }
}

TEST(Anagram, ShuffleRedrawsSwapsThatKeepALetterInItsPlace)
{
    // CAT: place 0 draws 0 (C stays at C: drawn again), then 1 (swap C and A).
    ScriptedRandom r;
    r.AddPick(0, 3);
    r.AddPick(1, 3);
    // place 1 now holds C; drawing 2 would put T at A's place and C at T's: fine.
    r.AddPick(2, 3);
    // place 2 holds C... a swap with 0 puts A at T and C at C: C matches letter C, drawn
    // again five times, then taken anyway.
    for (int t = 0; t < 6; ++t)
        r.AddPick(0, 3);
    Anagram a;
    a.Deal(r, {U"CAT", "a pet"}, 505);
    EXPECT_EQ(r.Left(), 0u);
    std::string tray;
    std::vector<std::pair<int, int>> byLeft;
    for (const kgame::Tile &t : a.Board().Tiles())
        byLeft.emplace_back(t.homeLeft, t.value);
    std::sort(byLeft.begin(), byLeft.end());
    for (auto [left, letter] : byLeft)
        tray.push_back(char(letter));
    EXPECT_EQ(tray, "CTA");
    EXPECT_EQ(a.Clue(), "a pet");
}

TEST(Anagram, CheckAnswerTakesLikeLettersEitherWay)
{
    Anagram a = Dealt(U"BOOK");
    kgame::TileBoard &b = a.Board();
    EXPECT_EQ(a.CheckAnswer(), Anagram::NotFilled);
    // Tiles 1 to 4 are B, O, O, K; the two Os change places.
    for (auto [tile, slot] : {std::pair{1, 1}, {3, 2}, {2, 3}, {4, 4}})
        b.Place(tile, slot);
    EXPECT_EQ(a.CheckAnswer(), Anagram::Right);
    b.Place(4, 1); // K on B's slot: B goes home
    EXPECT_EQ(a.CheckAnswer(), Anagram::NotFilled);
    b.Place(1, 4);
    EXPECT_EQ(a.CheckAnswer(), Anagram::Wrong);
}

TEST(ListPosition, AStartSkipsPositionLessTwoLinesRoundTheList)
{
    struct Case {
        int stored, lines;
        int linesRead, position;
    };
    const Case cases[] = {
        {1, 10, 0, 1}, {2, 10, 0, 2}, {3, 10, 1, 3}, {5, 8, 3, 5},
        {12, 10, 10, 12}, // the last line read: the next read starts the list again
        {13, 10, 1, 1},   // round the list once: the count starts again at 1
        {15, 10, 3, 1},   // 13 lines skipped: the first word shown is the 4th
        {-7, 10, 0, -7},  {2147483647, 10, 5, 1}, {5, 1, 1, 1}, {3, 1, 1, 3},
    };
    for (const Case &c : cases) {
        const mirrox::ListStart start = mirrox::StartOfList(c.stored, c.lines);
        EXPECT_EQ(start.linesRead, c.linesRead) << c.stored << " of " << c.lines;
        EXPECT_EQ(start.position, c.position) << c.stored << " of " << c.lines;
    }
}
