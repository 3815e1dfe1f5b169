/*
 * Tests MakeQuestion in two ways. A ScriptedRandom has its queue built to land on chosen operands,
 * operators, candidate offsets and swaps. A seeded DefaultRandom covers the draw bound and
 * properties over many questions. Scripted tests also expect Left() to be 0, which proves that
 * exactly the intended draws were taken.
 */
#include "Question.h"
#include "testing/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <set>

using kgame::testing::ScriptedRandom;
using lurren::LevelSettings;
using lurren::MakeQuestion;
using lurren::Question;

namespace {

// The draw that makes Int(uniform × max) + 1 give v.
double Operand(int v, int max) { return ScriptedRandom::Pick(v - 1, max); }
// Operator codes 1 to 4 come from picks 0 to 3 of 4.
double Op(int op) { return ScriptedRandom::Pick(op - 1, 4); }

// Candidate draws giving value − 4 + k each, then the four shuffle draws.
void Tail(ScriptedRandom &r, std::initializer_list<int> offsets, std::initializer_list<int> swaps)
{
    // Offset pick k gives value − 4 + k; swap pick k swaps the current slot with slot k, so {0, 1,
    // 2, 3} leaves the candidates in drawn order.
    for (int k : offsets)
        r.AddPick(k, 9);
    for (int k : swaps)
        r.AddPick(k, 4);
}

} // namespace

TEST(MakeQuestion, DrawsUntilTheValueIsWholeAndInRange)
{
    // 7 - 9 (negative), 7 / 2 (not whole), 40 X 30 (1200), then 2 + 3 X 4 = 14.
    const LevelSettings s{40, 3};
    ScriptedRandom r;
    for (auto [a, op1, b, op2, c] : {std::array{7, 2, 9, 1, 1}, std::array{7, 4, 2, 3, 1},
                                     std::array{40, 3, 30, 3, 1}, std::array{2, 1, 3, 3, 4}}) {
        // Each rejected draw ends with a third operand of 1, so it still fails for the noted
        // reason: 7 - 9 + 1 = -1, 7 / 2 X 1 = 3.5, 40 X 30 X 1 = 1200.
        r.Add(Operand(a, 40));
        r.Add(Op(op1));
        r.Add(Operand(b, 40));
        r.Add(Op(op2));
        r.Add(Operand(c, 40));
    }
    Tail(r, {4, 0, 8, 1}, {0, 1, 2, 3}); // 14 is drawn again (offset 4); 10, 18, 11
    const Question q = MakeQuestion(r, s);
    EXPECT_EQ(r.Left(), 0u);
    EXPECT_EQ(q.Expression(), "2+3*4");
    EXPECT_EQ(q.value, 14);
    EXPECT_EQ(q.candidates, (std::array<int, 4>{14, 10, 18, 11}));
    EXPECT_EQ(q.rightIndex, 0);
}

TEST(MakeQuestion, PrecedenceAndLeftToRight)
{
    struct Case {
        std::array<int, 5> draw; // a, op1, b, op2, c
        int value;
    };
    const Case cases[] = {
        {{8, 4, 4, 3, 2}, 4},  // 8 ÷ 4 X 2
        {{9, 2, 2, 2, 3}, 4},  // 9 - 2 - 3
        {{2, 3, 6, 4, 3}, 4},  // 2 X 6 ÷ 3
        {{9, 2, 8, 4, 4}, 7},  // 9 - 8 ÷ 4
    };
    for (const Case &c : cases) {
        ScriptedRandom r;
        r.Add(Operand(c.draw[0], 9));
        r.Add(Op(c.draw[1]));
        r.Add(Operand(c.draw[2], 9));
        r.Add(Op(c.draw[3]));
        r.Add(Operand(c.draw[4], 9));
        // For the values 4 and 7, offsets 0 to 2 give 0, 1, 2 and 3, 4, 5; all are accepted on the
        // first try.
        Tail(r, {0, 1, 2}, {0, 1, 2, 3});
        const Question q = MakeQuestion(r, {9, 3});
        EXPECT_EQ(q.value, c.value) << q.Expression();
    }
}

TEST(MakeQuestion, OnesOnlyAndCandidatesNeverNegative)
{
    // A missing MaxValue (0) plays as 1: 1 - 1 = 0 is drawn again, 1 + 1 = 2 is kept.
    ScriptedRandom r;
    for (int op : {2, 1}) {
        // With MaxValue 0 the draw is irrelevant: floor(u × 0) + 1 is 1 for both 0.3 and 0.7.
        r.Add(0.3);
        r.Add(Op(op));
        r.Add(0.7);
    }
    // 2 − 4 and 2 − 3 are negative and drawn again; 0 is allowed.
    Tail(r, {0, 1, 2, 2, 3, 5}, {3, 3, 3, 3});
    // Offset 2 gives 0, and the second 2 repeats 0 and is drawn again; 3 then gives 1 and 5 gives
    // 3, so the candidates are {2, 0, 1, 3}. Each swap with slot 3 moves the answer from 0 to 3
    // and then to 1.
    const Question q = MakeQuestion(r, {0, 2});
    EXPECT_EQ(r.Left(), 0u);
    EXPECT_EQ(q.Expression(), "1+1");
    EXPECT_FALSE(q.ThreeOperands());
    std::multiset<int> got(q.candidates.begin(), q.candidates.end());
    EXPECT_EQ(got, (std::multiset<int>{0, 1, 2, 3}));
    // The shuffle ends with {3, 2, 0, 1}, so rightIndex must have followed the answer to 1.
    EXPECT_EQ(q.candidates[q.rightIndex], 2);
}

TEST(MakeQuestion, ThreeOperandsOnlyWhenAskedForThree)
{
    for (int numValues : {1, 2, 4}) {
        // With MaxValue 5, 0.1 gives operand 1 and 0.2 gives 2, so 1 + 2 = 3 and offsets 3, 5, 6
        // give 2, 4, 5. No op2 or c draw is queued, and Left() of 0 shows none was taken.
        ScriptedRandom r({0.1, Op(1), 0.2}); // 1 + 2
        Tail(r, {3, 5, 6}, {0, 1, 2, 3});
        EXPECT_FALSE(MakeQuestion(r, {5, numValues}).ThreeOperands());
        EXPECT_EQ(r.Left(), 0u);
    }
}

TEST(MakeQuestion, ImpossibleSettingsEndInAnError)
{
    kgame::DefaultRandom random;
    // A negative maximum throws from CheckSettings before any draw.
    EXPECT_THROW(MakeQuestion(random, {-3, 2}), lurren::QuestionError);
    // So large that an answer below 1000 is almost never drawn: the draws stop.
    random.Seed(1);
    // The give-up comes once MaxQuestionDraws draws have all failed.
    EXPECT_THROW(MakeQuestion(random, {2000000000, 2}), lurren::QuestionError);
}

TEST(MakeQuestion, RandomQuestionsKeepTheirPromises)
{
    kgame::DefaultRandom random;
    random.Seed(7);
    for (int i = 0; i < 2000; ++i) {
        // numValues alternates between 2 and 3.
        const Question q = MakeQuestion(random, {12, 2 + i % 2});
        ASSERT_GE(q.value, 1);
        ASSERT_LE(q.value, 999);
        ASSERT_EQ(q.candidates[q.rightIndex], q.value);
        std::set<int> distinct(q.candidates.begin(), q.candidates.end());
        ASSERT_EQ(distinct.size(), 4u);
        for (int c : q.candidates) {
            ASSERT_GE(c, 0);
            ASSERT_LE(std::abs(c - q.value), 4);
        }
    }
}
