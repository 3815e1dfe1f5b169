// The rules with scripted draws: no widget, no framework.
#include "Model.h"
#include "testing/ScriptedRandom.h"

#include <gtest/gtest.h>

using kgame::testing::ScriptedRandom;
using starter::Game;
using starter::Outcome;

TEST(StarterModel, TwoDrawsAlwaysGiveTwoDifferentNumbers)
{
    // From 1 to 5: the second draw skips the first number.
    const struct {
        int first, second; // picks of DrawBelow(5) and DrawBelow(4)
        int a, b;
    } cases[] = {{2, 0, 3, 1}, {2, 2, 3, 4}, {2, 3, 3, 5}, {4, 3, 5, 4}, {0, 0, 1, 2}};
    for (const auto &c : cases) {
        ScriptedRandom r;
        r.AddPick(c.first, 5);
        r.AddPick(c.second, 4);
        Game game;
        game.Start({3, 5}, r);
        EXPECT_EQ(game.Values(), (std::array<int, 2>{c.a, c.b})) << c.first << " " << c.second;
    }
}

TEST(StarterModel, PicksAreCountedAndTheLastEndsTheGame)
{
    ScriptedRandom r;
    r.AddPick(4, 5);
    r.AddPick(0, 4); // 5 | 1
    r.AddPick(0, 5);
    r.AddPick(3, 4); // 1 | 5
    Game game;
    EXPECT_EQ(game.Score(), 0.0); // before a start
    game.Start({2, 5}, r);
    EXPECT_EQ(game.Pick(2, r), Outcome::Ignored);
    EXPECT_EQ(game.Pick(-1, r), Outcome::Ignored);
    EXPECT_EQ(game.Pick(0, r), Outcome::Right);
    EXPECT_EQ(game.Progress(), 50.0);
    EXPECT_FALSE(game.Over());
    EXPECT_EQ(game.Pick(0, r), Outcome::Wrong);
    EXPECT_TRUE(game.Over());
    EXPECT_EQ(game.Pick(1, r), Outcome::Ignored); // nothing after the last round
    EXPECT_EQ(game.Answered(), 2);
    EXPECT_EQ(game.Score(), 50.0);
    EXPECT_EQ(r.Left(), 0u); // no round drawn after the last
}

TEST(StarterModel, SettingsThatCannotPlay)
{
    ScriptedRandom r;
    Game game;
    for (int maxValue : {1, 0, -3})
        EXPECT_THROW(game.Start({5, maxValue}, r), starter::SettingsError) << maxValue;
    // No round count plays one round, so the score never divides by zero.
    r.AddPick(0, 2);
    r.AddPick(0, 1);
    game.Start({0, 2}, r);
    EXPECT_EQ(game.NumRounds(), 1);
    game.Pick(1, r);
    EXPECT_EQ(game.Score(), 100.0);
}
