// The pairs deal and the state machine of a try, with scripted draws.
#include "Pairs.h"
#include "testing/ScriptedRandom.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using dabrix::Pairs;
using kgame::testing::ScriptedRandom;

namespace {

// Draws that leave every card where the first pass put it (each place exchanged with
// itself).
ScriptedRandom Unshuffled(int n)
{
    ScriptedRandom r;
    for (int i = 0; i < n; ++i)
        r.AddPick(i, n);
    return r;
}

// The index of the other card with the same picture.
int PartnerOf(const Pairs &pairs, int i)
{
    for (int j = 0; j < pairs.CardCount(); ++j)
        if (j != i && pairs.Cards()[j].symbol == pairs.Cards()[i].symbol)
            return j;
    return -1;
}

} // namespace

TEST(PairsDeal, EveryPictureLiesTwiceAndTheDrawsExchangeInOrder)
{
    ScriptedRandom r = Unshuffled(12);
    EXPECT_EQ(dabrix::DealCards(r, 12), (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}));

    // 1 2 1 2: place 1 with place 4 gives 2 2 1 1, place 2 with place 4 gives 2 1 1 2, the
    // last two stay.
    ScriptedRandom t({ScriptedRandom::Pick(3, 4), ScriptedRandom::Pick(3, 4), ScriptedRandom::Pick(2, 4),
                      ScriptedRandom::Pick(3, 4)});
    EXPECT_EQ(dabrix::DealCards(t, 4), (std::vector<int>{2, 1, 1, 2}));

    kgame::DefaultRandom random;
    random.Seed(7);
    for (int n : {2, 12, 20, 36}) {
        std::map<int, int> counts;
        for (int p : dabrix::DealCards(random, n))
            ++counts[p];
        EXPECT_EQ(int(counts.size()), n / 2);
        for (auto [picture, count] : counts) {
            EXPECT_GE(picture, 1);
            EXPECT_LE(picture, dabrix::FaceCount);
            EXPECT_EQ(count, 2) << "picture " << picture << " of " << n;
        }
    }
}

TEST(PairsDeal, AnyEvenNumberOfCardsUpTo36IsAGame)
{
    struct Case {
        int rows, cols;
        const char *refusal; // a piece of the refusal, or null for a game
    };
    for (Case c : {Case{3, 4, nullptr}, Case{6, 6, nullptr}, Case{1, 2, nullptr}, Case{2, 1, nullptr},
                   Case{3, 8, nullptr}, Case{4, 8, nullptr}, Case{4, 9, nullptr}, Case{9, 4, nullptr},
                   Case{1, 36, nullptr}, Case{2, 18, nullptr}, Case{0, 4, "at least 1"},
                   Case{4, 0, "at least 1"}, Case{-2, -3, "at least 1"}, Case{3, 3, "odd"},
                   Case{5, 7, "odd"}, Case{1, 1, "odd"}, Case{5, 8, "more than the 36"},
                   Case{2, 19, "more than the 36"}, Case{65536, 65536, "more than the 36"}}) {
        const std::string refusal = dabrix::CheckGrid(c.rows, c.cols);
        if (!c.refusal)
            EXPECT_EQ(refusal, "") << c.rows << " × " << c.cols;
        else
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.rows << " × " << c.cols << ": " << refusal;
    }
    // The preview timer waits 65 seconds at most; none or a negative time is no preview.
    for (int showFor : {-5, 0, 1, 30, 65})
        EXPECT_EQ(dabrix::CheckShowFor(showFor), "") << showFor;
    for (int showFor : {66, 1000})
        EXPECT_NE(dabrix::CheckShowFor(showFor), "") << showFor;
}

TEST(PairsDeal, CardsFillTheAreaRowByRow)
{
    // 505 / 4 − 3 = 123.25 and 400 / 3 − 3 = 130.33: cards of 123 × 130, 3 pixels apart.
    const dabrix::CardRect first = dabrix::CardPlace(0, 3, 4, 505, 400);
    EXPECT_EQ(first.width, 123);
    EXPECT_EQ(first.height, 130);
    const dabrix::CardRect sixth = dabrix::CardPlace(5, 3, 4, 505, 400);
    EXPECT_EQ(sixth.left, 126);
    EXPECT_EQ(sixth.top, 133);
    // 450 / 4 − 3 = 109.5 rounds to the even 110.
    EXPECT_EQ(dabrix::CardPlace(0, 3, 4, 450, 400).width, 110);
}

TEST(PairsTry, AMatchIsTakenAwayAndAMismatchTurnsBack)
{
    ScriptedRandom r = Unshuffled(12);
    Pairs pairs;
    EXPECT_EQ(pairs.Score(), 0.0); // before a deal
    pairs.Deal(r, 3, 4, false);
    ASSERT_TRUE(pairs.Accepting());

    // A mismatch: both up, clicks refused until the look is over, then both down.
    EXPECT_EQ(pairs.Click(0), Pairs::Pick::First);
    EXPECT_EQ(pairs.Click(0), Pairs::Pick::Ignored) << "a face-up card counts once";
    EXPECT_EQ(pairs.Click(1), Pairs::Pick::Mismatch);
    EXPECT_TRUE(pairs.Cards()[0].shown && pairs.Cards()[1].shown);
    EXPECT_EQ(pairs.Click(2), Pairs::Pick::Ignored) << "a third card during the look";
    EXPECT_FALSE(pairs.Cards()[2].shown);
    EXPECT_FALSE(pairs.EndTry());
    EXPECT_FALSE(pairs.Cards()[0].shown || pairs.Cards()[1].shown);
    EXPECT_EQ(pairs.FirstPick(), -1);

    // Three matches: taken away, and a taken card ignores clicks.
    for (int first : {0, 1, 2}) {
        EXPECT_EQ(pairs.Click(first), Pairs::Pick::First);
        EXPECT_EQ(pairs.Click(PartnerOf(pairs, first)), Pairs::Pick::Match);
        EXPECT_FALSE(pairs.EndTry());
        EXPECT_TRUE(pairs.Cards()[first].removed);
    }
    EXPECT_EQ(pairs.Click(0), Pairs::Pick::Ignored);
    EXPECT_EQ(pairs.PairsFound(), 3);
    EXPECT_DOUBLE_EQ(pairs.Score(), 50.0);

    // The last pair ends the game once its look is over.
    for (int first : {3, 4, 5}) {
        pairs.Click(first);
        pairs.Click(PartnerOf(pairs, first));
        EXPECT_EQ(pairs.EndTry(), first == 5);
    }
    EXPECT_DOUBLE_EQ(pairs.Score(), 100.0);
}

TEST(PairsTry, APreviewRefusesClicksAndANewDealStartsAfresh)
{
    ScriptedRandom r = Unshuffled(4);
    Pairs pairs;
    pairs.Deal(r, 2, 2, true);
    EXPECT_TRUE(std::all_of(pairs.Cards().begin(), pairs.Cards().end(), [](auto &c) { return c.shown; }));
    EXPECT_EQ(pairs.Click(0), Pairs::Pick::Ignored);
    pairs.EndPreview();
    EXPECT_TRUE(std::none_of(pairs.Cards().begin(), pairs.Cards().end(), [](auto &c) { return c.shown; }));
    EXPECT_EQ(pairs.Click(0), Pairs::Pick::First);
    EXPECT_EQ(pairs.Click(2), Pairs::Pick::Match);
    EXPECT_FALSE(pairs.EndTry());
    EXPECT_EQ(pairs.Click(-1), Pairs::Pick::Ignored);
    EXPECT_EQ(pairs.Click(4), Pairs::Pick::Ignored);

    // A second deal: the found pairs go back to 0 and no try is left over.
    ScriptedRandom again = Unshuffled(4);
    pairs.Click(1);
    pairs.Deal(again, 2, 2, false);
    EXPECT_EQ(pairs.PairsFound(), 0);
    EXPECT_EQ(pairs.FirstPick(), -1);
    EXPECT_EQ(pairs.Click(1), Pairs::Pick::First);
}
