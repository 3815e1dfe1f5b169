#include "Crunch.h"
#include "testing/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <set>

using gandry::Crunch;
using gandry::CrunchError;
using gandry::LevelSettings;
using kgame::testing::ScriptedRandom;

namespace {

double Number(int v, int max) { return ScriptedRandom::Pick(v - 1, max); }
double Op(int op) { return ScriptedRandom::Pick(op - 1, 4); }

std::vector<int> Lefts(const kgame::TileBoard &board)
{
    std::vector<int> out;
    for (const kgame::Slot &s : board.Slots())
        out.push_back(s.rect.left);
    return out;
}

// The tile showing `text` (numbers in a round all differ, operators may repeat).
int TileShowing(const kgame::TileBoard &board, const std::string &text, int skip = 0)
{
    for (std::size_t i = 0; i < board.Tiles().size(); ++i)
        if (board.Tiles()[i].text == text && skip-- == 0)
            return int(i) + 1;
    return 0;
}

} // namespace

TEST(Crunch, TargetDrawnUntilWholeAndAboveZero)
{
    // Numbers 2, 3, 4 (the second 3 is drawn again: numbers differ). Operators 2 / 3 X 4 is
    // not whole; then + and + again (never the same as the one before), X: 2 + 3 X 4 = 14.
    ScriptedRandom r;
    for (int v : {2, 3, 3, 4})
        r.Add(Number(v, 9));
    for (int op : {4, 3})   // 2 / 3 X 4: not whole
        r.Add(Op(op));
    for (int op : {1, 1, 3}) // + then + (same as before: again) then X
        r.Add(Op(op));
    for (int k = 0; k < 5; ++k) // tray shuffle: every place with itself
        r.AddPick(k, 5);
    Crunch c;
    c.Deal(r, {3, 0, 0, 9}, 505);
    EXPECT_EQ(r.Left(), 0u);
    EXPECT_EQ(gandry::Expression(c.Items()), "2+3*4");
    EXPECT_EQ(c.Target(), 14);
}

TEST(Crunch, PlusMinusToZeroIsDrawnAgain)
{
    ScriptedRandom r;
    for (int v : {1, 2, 3})
        r.Add(Number(v, 9));
    for (int op : {1, 2, 2, 1}) // 1 + 2 - 3 = 0; then 1 - 2 + 3 = 2
        r.Add(Op(op));
    for (int k = 0; k < 5; ++k)
        r.AddPick(k, 5);
    Crunch c;
    c.Deal(r, {3, 0, 0, 9}, 505);
    EXPECT_EQ(c.Target(), 2);
}

TEST(Crunch, LayoutAndTray)
{
    // Three numbers at width 505: x = whole((505 - 329) / 2 - 30) = 58.
    ScriptedRandom r;
    for (int v : {2, 3, 4})
        r.Add(Number(v, 9));
    for (int op : {1, 3})
        r.Add(Op(op));
    // One number and one operator fixed: the tray holds 3, 4 and X. Places: number 0,
    // operator 1, number 2. Place 0 swaps with place 2 after a draw of the operator's place.
    for (int k : {1, 2, 1, 2})
        r.AddPick(k, 3);
    Crunch c;
    c.Deal(r, {3, 1, 1, 9}, 505);
    EXPECT_EQ(r.Left(), 0u);
    const kgame::TileBoard &b = c.Board();
    EXPECT_EQ(Lefts(b), (std::vector<int>{58, 112, 152, 206, 246}));
    EXPECT_EQ(b.SlotAt(1).rect.width, 50);
    EXPECT_EQ(b.SlotAt(2).rect.top, 107);
    EXPECT_EQ(c.MarksLeft(), 300 + 100);
    // Clues lie in their slots, not outlined; the first number and the first operator.
    EXPECT_TRUE(b.TileAt(1).fixed);
    EXPECT_TRUE(b.TileAt(2).fixed);
    EXPECT_FALSE(b.SlotAt(1).shown);
    EXPECT_EQ(b.SlotAt(2).lying, 2);
    // Tray from whole((246 - 2 x 47) / 2 + 58) = 134: 4, X, 3 after the shuffle.
    EXPECT_EQ(b.TileAt(5).homeLeft, 134);
    EXPECT_EQ(b.TileAt(4).homeLeft, 134 + 60);
    EXPECT_EQ(b.TileAt(4).homeTop, 207);
    EXPECT_EQ(b.TileAt(3).homeLeft, 134 + 60 + 46);
    EXPECT_EQ(b.TileAt(3).homeTop, 200);
}

TEST(Crunch, AnyArrangementWithTheTargetsValueIsRight)
{
    ScriptedRandom r;
    for (int v : {2, 3, 4})
        r.Add(Number(v, 9));
    for (int op : {1, 3})
        r.Add(Op(op));
    for (int k = 0; k < 5; ++k)
        r.AddPick(k, 5);
    Crunch c;
    c.Deal(r, {3, 0, 0, 9}, 505);
    kgame::TileBoard &b = c.Board();
    EXPECT_EQ(c.CheckAnswer(), Crunch::NotFilled);
    const auto place = [&](std::initializer_list<const char *> row) {
        int slot = 1;
        for (const char *text : row)
            ASSERT_EQ(b.Place(TileShowing(b, text), slot++), kgame::TileBoard::Drop::Placed) << text;
    };
    place({"4", "X", "3", "+", "2"});
    EXPECT_EQ(c.CheckAnswer(), Crunch::Right);
    place({"2", "X", "3", "+", "4"}); // 10
    EXPECT_EQ(c.CheckAnswer(), Crunch::Wrong);
    EXPECT_EQ(b.Place(TileShowing(b, "X"), 1), kgame::TileBoard::Drop::Refused);
}

// A row is judged by its true value: the rounding of a division makes no right row wrong,
// and a large product makes no wrong row right.
TEST(Crunch, ARowIsJudgedByItsTrueValue)
{
    using gandry::Item;
    const auto row = [](std::initializer_list<int> values) {
        std::vector<Item> items;
        for (int v : values)
            items.push_back(items.size() % 2 == 0 ? Item{gandry::NumberKind, v} : Item{gandry::OperatorKind, v});
        return items;
    };
    enum { P = 1, M = 2, X = 3, D = 4 };
    const struct {
        std::vector<Item> items;
        long long target;
        bool same;
    } cases[] = {
        {row({7, D, 3, X, 3}), 7, true},
        {row({7, D, 3, X, 27}), 63, true},    // 63.00000000000001 in doubles
        {row({1, D, 49, X, 49}), 1, true},    // 0.9999999999999999 in doubles
        {row({1000000, D, 3, X, 3, M, 999999}), 1, true},
        {row({14, D, 3}), 5, false},
        {row({7, D, 3, X, 27, P, 1}), 63, false},
        {row({99, X, 98, P, 97, X, 96, P, 95, X, 94, P, 93, X, 92}), 36500, true},
        {row({99, X, 97, P, 98, X, 96, P, 95, X, 94, P, 93, X, 92}), 36500, false}, // 36497
        {row({2, M, 5, X, 3}), -13, true},
        {row({2, M, 5, X, 3}), 13, false},
        {row({6, D, 4, D, 3}), 0, false},     // 1/2
        {row({6, D, 4, M, 3, D, 2}), 0, true},
        {row({2147483647, X, 2147483646, X, 2147483645, D, 2147483646, D, 2147483645}), 2147483647, true},
        {row({2147483647, X, 2147483646, D, 2147483645}), 2147483648, false},
        {row({5, D, 0}), 0, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(gandry::HasValue(c.items, c.target), c.same) << gandry::Expression(c.items) << " = " << c.target;
}

// Numbers 8 from 1 to 99 (a wide area): 99 X 98 + 97 X 96 + 95 X 94 + 93 X 92 = 36500; the
// row with 98 and 97 changed round makes 36497 and is wrong, whatever the product of the
// numbers; 7 / 3 X 27 is right where 7 X 27 / 3 = 63 was dealt.
TEST(Crunch, CheckAnswerUsesTheTrueValue)
{
    const auto deal = [](std::initializer_list<int> numbers, std::initializer_list<int> ops, int max) {
        ScriptedRandom r;
        for (int v : numbers)
            r.Add(Number(v, max));
        for (int op : ops)
            r.Add(Op(op));
        const int count = 2 * int(numbers.size()) - 1;
        for (int k = 0; k < count; ++k)
            r.AddPick(k, count);
        Crunch c;
        c.Deal(r, {int(numbers.size()), 0, 0, max}, 900);
        return c;
    };
    const auto fill = [](Crunch &c, std::initializer_list<const char *> row) {
        kgame::TileBoard &b = c.Board();
        int slot = 1;
        for (const char *text : row) {
            int skip = 0;
            for (int s = 1; s < slot; ++s)
                skip += b.TileAt(b.SlotAt(s).lying).text == text ? 1 : 0;
            ASSERT_EQ(b.Place(TileShowing(b, text, skip), slot++), kgame::TileBoard::Drop::Placed) << text;
        }
    };

    Crunch big = deal({99, 98, 97, 96, 95, 94, 93, 92}, {3, 1, 3, 1, 3, 1, 3}, 99);
    ASSERT_EQ(big.Target(), 36500);
    fill(big, {"99", "X", "97", "+", "98", "X", "96", "+", "95", "X", "94", "+", "93", "X", "92"});
    EXPECT_EQ(big.CheckAnswer(), Crunch::Wrong);
    fill(big, {"99", "X", "98", "+", "97", "X", "96", "+", "95", "X", "94", "+", "93", "X", "92"});
    EXPECT_EQ(big.CheckAnswer(), Crunch::Right);

    Crunch division = deal({7, 27, 3}, {3, 4}, 99);
    ASSERT_EQ(division.Target(), 63);
    fill(division, {"7", "\u00F7", "3", "X", "27"});
    EXPECT_EQ(division.CheckAnswer(), Crunch::Right);
}

TEST(Crunch, SettingsThatCannotMakeARound)
{
    const std::pair<LevelSettings, const char *> cases[] = {
        {{0, 0, 0, 9}, "Numbers"},
        {{-2, 0, 0, 9}, "Numbers"},
        {{4, 0, 0, 3}, "MaxValue"},
        {{3, 0, 0, -5}, "MaxValue"},
        {{3, 4, 0, 9}, "NumberClues"},
        {{3, -1, 0, 9}, "NumberClues"},
        {{3, 0, 3, 9}, "OperatorClues"},
        {{2, 2, 1, 9}, "leave no tile"},
        {{1, 1, 0, 9}, "leave no tile"},
    };
    for (const auto &[settings, words] : cases) {
        try {
            gandry::CheckSettings(settings);
            ADD_FAILURE() << words;
        } catch (const CrunchError &e) {
            EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(gandry::CheckSettings({1, 0, 0, 1}));
    EXPECT_NO_THROW(gandry::CheckSettings({4, 4, 0, 4}));
}

// The row of n numbers is 94 x n + 47 pixels wide and stands 30 pixels left of the middle:
// it fits while its left edge is not left of the control's.
TEST(Crunch, NumbersAreBoundedByWhatFitsTheGameArea)
{
    const struct {
        int width, most;
    } cases[] = {
        {107, 0}, {200, 1}, {293, 1}, {294, 2}, {505, 4}, {552, 4}, {575, 4},
        {576, 5}, {716, 6}, {1045, 9}, {1046, 10}, {1500, 14},
    };
    for (const auto &c : cases)
        EXPECT_EQ(gandry::MaxNumbers(c.width), c.most) << c.width;

    EXPECT_NO_THROW(gandry::CheckSettings({6, 0, 0, 99}, 716));
    EXPECT_THROW(gandry::CheckSettings({6, 0, 0, 99}, 552), CrunchError);
    EXPECT_NO_THROW(gandry::CheckSettings({12, 0, 0, 99}, 1500)); // no constant bound
    EXPECT_THROW(gandry::CheckSettings({0, 0, 0, 99}, 1500), CrunchError);
    EXPECT_THROW(gandry::CheckSettings({1, 0, 0, 9}, 150), CrunchError); // not even one number
}

TEST(Crunch, RandomRoundsKeepTheirPromises)
{
    kgame::DefaultRandom random;
    random.Seed(3);
    for (int i = 0; i < 500; ++i) {
        const LevelSettings s{2 + i % 3, i % 2, i % 3 == 2 ? 1 : 0, 9};
        Crunch c;
        c.Deal(random, s, 552);
        std::set<int> numbers;
        const auto &items = c.Items();
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (k % 2 == 0) {
                numbers.insert(items[k].value);
            } else if (k >= 3) {
                ASSERT_NE(items[k].value, items[k - 2].value);
            }
        }
        ASSERT_EQ(int(numbers.size()), s.numbers);
        ASSERT_GT(c.Target(), 0);
        // Every tray tile sits at its own place: no two tray tiles overlap.
        std::set<int> lefts;
        for (const kgame::Tile &t : c.Board().Tiles()) {
            if (!t.fixed) {
                ASSERT_TRUE(lefts.insert(t.homeLeft).second);
            }
        }
        // The row as dealt, with the tiles that belong, is right.
        Crunch copy = c;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (!copy.Board().TileAt(int(k) + 1).fixed)
                copy.Board().Place(int(k) + 1, int(k) + 1);
        }
        ASSERT_EQ(copy.CheckAnswer(), Crunch::Right);
    }
}
