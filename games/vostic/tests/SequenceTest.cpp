#include "Sequence.h"
#include "testing/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using kgame::testing::ScriptedRandom;
using vostic::LevelSettings;
using vostic::MakeSequence;
using vostic::Round;

namespace {

constexpr double Keep = 0.9;   // a sign draw that leaves the sign alone
constexpr double Negate = 0.1; // a sign draw that negates

using Terms = std::array<int, 5>;

} // namespace

TEST(MakeSequence, DrawsInOrderAndShufflesFollowingTheAnswer)
{
    // Multiplier 2 to 2, addend 0 to 0, first term 3 to 3: 3, 6, 12, 24, 48.
    const LevelSettings s{{2, 3}, {0, 0}, {3, 4}};
    ScriptedRandom r;
    r.AddPick(0, 2);                    // kind 1
    r.Add(0.5);                         // multiplier (one value)
    r.Add(0.5);                         // addend (one value)
    r.Add(Keep);                        // multiplier sign
    r.Add(Keep);                        // addend sign
    r.Add(0.5);                         // first term
    r.AddPick(2, 5);                    // hide the third term: 12
    r.AddPick(2, 9);                    // 10
    r.AddPick(4, 9);                    // 12 is the answer: drawn again
    r.AddPick(7, 9);                    // 15
    r.AddPick(2, 9);                    // 10 again: drawn again
    r.AddPick(0, 9);                    // 8 -> 12, 10, 15, 8
    for (int k : {3, 1, 3, 0})
        r.AddPick(k, 4);                // swaps (0,3) (1,1) (2,3) (3,0)

    const Round round = MakeSequence(r, s);
    EXPECT_EQ(r.Left(), 0u);
    EXPECT_EQ(round.kind, 1);
    EXPECT_EQ(round.terms, Terms({3, 6, 12, 24, 48}));
    EXPECT_EQ(round.hidden, 3);
    EXPECT_EQ(round.answer, 12);
    EXPECT_EQ(round.candidates, (std::array<int, 4>{15, 10, 12, 8}));
    EXPECT_EQ(round.rightIndex, 2);
}

TEST(MakeSequence, BothKindsAndSigns)
{
    struct Case {
        const char *name;
        int kindPick;
        LevelSettings settings;
        double multSign, addSign;
        Terms terms;
    };
    const Case cases[] = {
        {"kind 1, negated multiplier", 0, {{2, 3}, {0, 0}, {3, 4}}, Negate, Keep,
         Terms({3, -6, 12, -24, 48})},
        {"kind 2, negated multiplier", 1, {{2, 3}, {1, 2}, {3, 4}}, Negate, Keep,
         Terms({3, -8, 14, -30, 58})},
        {"kind 1, negated addend", 0, {{3, 4}, {2, 3}, {2, 3}}, Keep, Negate,
         Terms({2, 4, 10, 28, 82})},
        {"kind 2, both negated", 1, {{3, 4}, {2, 3}, {1, 2}}, Negate, Negate,
         Terms({1, 3, -3, 15, -39})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom r;
        r.AddPick(c.kindPick, 2);
        r.Add(0.5);
        r.Add(0.5);
        r.Add(c.multSign);
        r.Add(c.addSign);
        r.Add(0.5);
        r.AddPick(4, 5); // hide the last term
        for (int k : {0, 1, 8})
            r.AddPick(k, 9);
        for (int j = 0; j < 4; ++j)
            r.AddPick(j, 4); // every swap with itself

        const Round round = MakeSequence(r, c.settings);
        EXPECT_EQ(r.Left(), 0u);
        EXPECT_EQ(round.kind, c.kindPick + 1);
        const int answer = c.terms[4];
        EXPECT_EQ(round.terms, c.terms);
        EXPECT_EQ(round.hidden, 5);
        EXPECT_EQ(round.answer, answer);
        EXPECT_EQ(round.candidates,
                  (std::array<int, 4>{answer, answer - 4, answer - 3, answer + 4}));
        EXPECT_EQ(round.rightIndex, 0);
    }
}

namespace {
// Draws after the terms that hide the first term and keep the candidates in place.
void AddTail(ScriptedRandom &r)
{
    r.AddPick(0, 5);
    for (int k : {0, 1, 2})
        r.AddPick(k, 9);
    for (int j = 0; j < 4; ++j)
        r.AddPick(j, 4);
}
} // namespace

TEST(MakeSequence, RedrawsForbiddenAddendAndFirstTerm)
{
    // Multiplier 1 with addend 0 is drawn again; so is a first term of 0 or 1 with addend 0.
    {
        ScriptedRandom r;
        r.AddPick(0, 2);
        r.Add(0.5);         // multiplier 1
        r.AddPick(0, 3);    // addend 0: again
        r.AddPick(0, 3);    // again
        r.AddPick(2, 3);    // addend 2
        r.Add(Keep);
        r.Add(Keep);
        r.Add(0.5);         // first term 4
        AddTail(r);
        const Round round = MakeSequence(r, {{1, 2}, {0, 3}, {4, 5}});
        EXPECT_EQ(round.addend, 2);
        EXPECT_EQ(round.terms, Terms({4, 6, 8, 10, 12}));
        EXPECT_EQ(r.Left(), 0u);
    }
    {
        ScriptedRandom r;
        r.AddPick(0, 2);
        r.Add(0.5);         // multiplier 3
        r.Add(0.5);         // addend 0
        r.Add(Keep);
        r.Add(Keep);
        r.AddPick(0, 3);    // first term 0: again
        r.AddPick(1, 3);    // 1: again
        r.AddPick(2, 3);    // 2
        AddTail(r);
        const Round round = MakeSequence(r, {{3, 4}, {0, 0}, {0, 3}});
        EXPECT_EQ(round.terms, Terms({2, 6, 18, 54, 162}));
        EXPECT_EQ(round.answer, 2);
        EXPECT_EQ(r.Left(), 0u);
    }
}

TEST(MakeSequence, RepeatedTermRestartsWithTheSameKind)
{
    // Multiplier 0 makes 3, 1, 1: thrown away. The kind is drawn once per round only.
    const LevelSettings s{{0, 2}, {0, 2}, {3, 4}};
    ScriptedRandom r;
    r.AddPick(1, 2);        // kind 2
    r.AddPick(0, 2);        // multiplier 0
    r.AddPick(1, 2);        // addend 1
    r.Add(Keep);
    r.Add(Keep);
    r.Add(0.5);             // 3, (3 + 1) × 0 = 0, (0 + 1) × 0 = 0: repeat
    r.AddPick(1, 2);        // multiplier 1
    r.AddPick(1, 2);        // addend 1
    r.Add(Keep);
    r.Add(Keep);
    r.Add(0.5);             // 3, 4, 5, 6, 7
    AddTail(r);
    const Round round = MakeSequence(r, s);
    EXPECT_EQ(round.kind, 2);
    EXPECT_EQ(round.multiplier, 1);
    EXPECT_EQ(round.terms, Terms({3, 4, 5, 6, 7}));
    EXPECT_EQ(r.Left(), 0u);
}

TEST(MakeSequence, ImpossibleSettingsEndWithAnError)
{
    const struct {
        const char *name;
        LevelSettings settings;
    } cases[] = {
        {"every range empty", {{0, 0}, {0, 0}, {0, 0}}},
        {"multiplier only 0", {{0, 1}, {-5, 5}, {1, 9}}},
        {"multiplier only 1, addend only 0", {{1, 2}, {0, 1}, {2, 9}}},
        {"first term only 0 and 1, addend only 0", {{2, 5}, {0, 1}, {0, 2}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kgame::DefaultRandom random;
        random.Seed(7);
        EXPECT_THROW(MakeSequence(random, c.settings), vostic::SequenceError);
    }
}

TEST(MakeSequence, RoundsAreAlwaysFair)
{
    // Whatever the draws: five different terms, the hidden one the answer, four different
    // candidates within 4 of it, and the answer where rightIndex says.
    const LevelSettings s{{1, 4}, {0, 6}, {0, 10}};
    kgame::DefaultRandom random;
    random.Seed(12345);
    for (int i = 0; i < 2000; ++i) {
        const Round round = MakeSequence(random, s);
        ASSERT_GE(round.hidden, 1);
        ASSERT_LE(round.hidden, 5);
        EXPECT_EQ(round.terms[round.hidden - 1], round.answer);
        std::set<int> distinct(round.terms.begin(), round.terms.end());
        ASSERT_EQ(distinct.size(), 5u);
        ASSERT_EQ(std::set<int>(round.candidates.begin(), round.candidates.end()).size(), 4u);
        ASSERT_EQ(round.candidates[round.rightIndex], round.answer);
        for (int c : round.candidates)
            ASSERT_LE(std::abs(c - round.answer), 4);
    }
}
