#include "FakeSessionHost.h"
#include "core/Numbers.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace session;

TEST(Scoring, WorkoutTable)
{
    struct Case {
        int score, limit, taken, level;
        int remaining, timeBonus, levelBonus, total;
        bool award;
    };
    const Case cases[] = {
        {80, 180, 60, 3, 120, 53, 100, 233, true},  // worked example
        {100, 0, 75, 1, 0, 0, 0, 100, true},        // no limit: no bonus, threshold met exactly
        {40, 100, 50, 2, 50, 20, 50, 110, false},   // below the level-2 threshold of 150
        {90, 120, 121, 1, 0, 0, 0, 90, false},      // timed out a second late: never negative
        {50, 100, 75, 1, 25, 12, 0, 62, false},     // 12.5 rounds to even
        {70, 100, 50, 1, 50, 35, 0, 105, true},
        {30, 100, 50, 1, 50, 15, 0, 45, false},
        {0, 60, 10, 10, 50, 0, 450, 450, false},    // top level: threshold 550
    };
    for (const Case &c : cases) {
        const WorkoutScore r = ScoreWorkout(c.score, c.limit, c.taken, c.level);
        SCOPED_TRACE(testing::Message() << c.score << "/" << c.limit << "/" << c.taken << "/" << c.level);
        EXPECT_EQ(r.remaining, c.remaining);
        EXPECT_EQ(r.timeBonus, c.timeBonus);
        EXPECT_EQ(r.levelBonus, c.levelBonus);
        EXPECT_EQ(r.total, c.total);
        EXPECT_EQ(r.award, c.award);
    }
}

TEST(Scoring, AwardsRaiseTheLevelOnceBelowTheTop)
{
    struct Case {
        Standing before;
        int award, levels;
        Standing after;
    };
    const Case cases[] = {
        {{4, 5, 2}, 1, 10, {5, 6, 0}},   // the third unspent award buys a level
        {{4, 5, 1}, 1, 10, {4, 6, 2}},
        {{10, 9, 2}, 1, 10, {10, 10, 3}}, // top level: awards just pile up
        {{10, 9, 5}, 0, 10, {10, 9, 5}},
        {{2, 6, 5}, 1, 10, {3, 7, 3}},   // six unspent: one level per game, no more
        {{1, 0, 0}, 0, 1, {1, 0, 0}},
    };
    for (const Case &c : cases) {
        const Standing s = ApplyAward(c.before, c.award, c.levels);
        EXPECT_EQ(s.level, c.after.level);
        EXPECT_EQ(s.awards, c.after.awards);
        EXPECT_EQ(s.unspentAwards, c.after.unspentAwards);
    }
}

TEST(Scoring, ScoreReplyIsReadInTheCLocale)
{
    const std::pair<QVariant, int> cases[] = {
        {QVariant(66.67), 67},     {QVariant("66.67"), 67}, {QVariant("  42 points"), 42},
        {QVariant("2.5"), 2},      {QVariant("3.5"), 4},    {QVariant("none"), 0},
        {QVariant(), 0},           {QVariant(100), 100},    {QVariant("-7"), -7},
        {QVariant("66,67"), 66},   {QVariant("1e400"), 0},  {QVariant("9e9"), 2147483647},
    };
    QLocale::setDefault(QLocale(QLocale::German));
    for (const auto &[reply, score] : cases)
        EXPECT_EQ(kel::LeadingIntClamped(reply.toString()), score) << reply.toString().toStdString();
    QLocale::setDefault(QLocale::c());
}

class SessionTest : public testing::Test {
protected:
    double now = 1000;
    FakeSessionHost host;
    GameSession s{host, [this] { return now; }};

    void SetUp() override { host.session = &s; }

    void Start(int fromState, int limit, int level = 1)
    {
        s.SetState(fromState);
        s.SetGame({7, "Sums", "Lurren", limit}, level);
        ASSERT_TRUE(s.StartGame());
    }
    // Runs the 500 ms clock for the given seconds of play.
    void Play(double seconds)
    {
        for (double t = 0; t < seconds && host.clockOn; t += 0.5) {
            now += 0.5;
            s.Tick();
        }
    }
};

TEST_F(SessionTest, StartChoosesTheModeFromTheState)
{
    Start(PracticeList, 120);
    EXPECT_EQ(s.State(), PracticeGame);
    EXPECT_TRUE(host.events.contains("create Lurren.GameArea"));
    EXPECT_TRUE(host.events.contains("strip 0"));
    EXPECT_EQ(host.words, QStringList{"start"});
    Start(WorkoutPage, 120);
    EXPECT_EQ(s.State(), WorkoutGame);
    EXPECT_TRUE(host.events.contains("strip 120"));
}

TEST_F(SessionTest, ClockRunningOutSendsTimeupScoreUnloadInOrder)
{
    host.scoreReply = "50";
    Start(WorkoutPage, 120);
    Play(130);
    EXPECT_EQ(host.words, (QStringList{"start", "timeup", "score", "unload"}));
    ASSERT_EQ(host.sheets.size(), 1);
    EXPECT_EQ(host.sheets[0].remaining, 0);
    EXPECT_EQ(host.sheets[0].timeBonus, 0);
    EXPECT_EQ(s.State(), WorkoutPage);
    EXPECT_FALSE(host.loaded);
    EXPECT_FALSE(host.clockOn);
}

TEST_F(SessionTest, NoLimitNeverTimesOut)
{
    Start(WorkoutPage, 0);
    Play(600);
    EXPECT_EQ(host.words, QStringList{"start"});
    EXPECT_TRUE(host.loaded);
}

TEST_F(SessionTest, SecondGameOverWhileTheFirstRunsDoesNothing)
{
    host.scoreReply = 80;
    Start(WorkoutPage, 180, 3);
    Play(60);
    // The plug-in's timer fires while the score sheet is open.
    host.onScoreSheet = [&] {
        s.GameOver();
        now += 10;
        s.Tick();
    };
    s.GameOver();
    EXPECT_EQ(host.words.count("score"), 1);
    EXPECT_EQ(host.words.count("unload"), 1);
    ASSERT_EQ(host.sheets.size(), 1);
    EXPECT_EQ(host.sheets[0].total, 233);
    EXPECT_EQ(host.events.filter("record").size(), 1);
    EXPECT_FALSE(s.InGameOver());
}

TEST_F(SessionTest, PausedTimeIsNotPlayTime)
{
    Start(PracticeList, 0);
    Play(30);
    s.TogglePause(false);
    EXPECT_EQ(s.State(), Paused);
    now += 30;
    EXPECT_EQ(s.TimeTaken(), 30);
    s.TogglePause(false);
    Play(30);
    EXPECT_EQ(s.TimeTaken(), 60);
    s.GameOver();
    ASSERT_EQ(host.practiceResults.size(), 1);
    EXPECT_EQ(host.practiceResults[0].second, 60);
    EXPECT_TRUE(host.events.contains("record practice 0 60"));
}

TEST_F(SessionTest, ClockRunsOnlyWhenNeitherUserNorPluginPauses)
{
    Start(WorkoutPage, 100);
    Play(10);
    s.PauseTimer();         // the plug-in shows its pieces
    s.TogglePause(false);   // the user pauses as well
    now += 20;
    s.TogglePause(false);   // the user continues; the plug-in still holds its pause
    EXPECT_FALSE(host.clockOn);
    now += 20;
    s.ResumeTimer();
    EXPECT_TRUE(host.clockOn);
    Play(10);
    EXPECT_EQ(s.TimeTaken(), 20);
    EXPECT_EQ(host.timeLeft, 80);
}

TEST_F(SessionTest, MinimisingPausesButNeverResumes)
{
    Start(PracticeList, 0);
    s.TogglePause(true);
    EXPECT_EQ(s.State(), Paused);
    s.TogglePause(true);
    EXPECT_EQ(s.State(), Paused);
}

TEST_F(SessionTest, WorkoutEndedWhilePausedIsScoredAsWorkout)
{
    host.scoreReply = 100;
    Start(WorkoutPage, 100);
    Play(50);
    s.TogglePause(false);
    now += 500;
    s.GameOver();
    ASSERT_EQ(host.sheets.size(), 1);
    EXPECT_EQ(host.sheets[0].timeBonus, 50);
    EXPECT_TRUE(host.practiceResults.isEmpty());
    EXPECT_EQ(s.State(), WorkoutPage);
}

TEST_F(SessionTest, FailureWhileEndingStillUnloadsAndClearsTheGuard)
{
    Start(WorkoutPage, 100);
    host.onWord["score"] = [] { throw kel::Error(QStringLiteral("plug-in broke")); };
    s.GameOver();
    EXPECT_FALSE(s.InGameOver());
    EXPECT_FALSE(host.loaded);
    EXPECT_FALSE(host.clockOn);
    EXPECT_EQ(host.errors, QStringList{"Error ending game: Sums|plug-in broke"});
    EXPECT_EQ(s.State(), WorkoutPage);
    // A new game can end normally afterwards.
    host.onWord.clear();
    host.errors.clear();
    Start(PracticeList, 0);
    s.GameOver();
    EXPECT_TRUE(host.errors.isEmpty());
    EXPECT_EQ(host.practiceResults.size(), 1);
}

TEST_F(SessionTest, LateGameOverEndsNothing)
{
    // The plug-in answers "timeup" with its own "gameover": one end, one record.
    host.scoreReply = 50;
    host.onWord["timeup"] = [&] { s.GameOver(); };
    Start(WorkoutPage, 60);
    Play(70);
    EXPECT_EQ(host.sheets.size(), 1);
    EXPECT_EQ(host.events.filter("record").size(), 1);

    // The plug-in sends "gameover" while it is unloaded after an abandon, and once more later.
    host.onWord.clear();
    host.onWord["unload"] = [&] { s.GameOver(); };
    Start(PracticeList, 0);
    s.Abandon();
    s.GameOver();
    EXPECT_TRUE(host.practiceResults.isEmpty());
    EXPECT_EQ(host.events.filter("record").size(), 1);
    EXPECT_EQ(host.words.count("score"), 1);
    EXPECT_EQ(s.State(), PracticeList);
}

TEST_F(SessionTest, FailedStartReturnsToItsPage)
{
    host.failCreate = true;
    s.SetState(PracticeList);
    s.SetGame({7, "Sums", "Nowhere", 60}, 1);
    EXPECT_FALSE(s.StartGame());
    EXPECT_EQ(host.errors, QStringList{"Error loading game: Sums|No class registered as Nowhere.GameArea"});
    EXPECT_EQ(s.State(), PracticeList);
    EXPECT_FALSE(host.clockOn);

    host.failCreate = false;
    host.onWord["start"] = [] { throw kel::Error(QStringLiteral("bad level")); };
    s.SetState(WorkoutPage);
    EXPECT_FALSE(s.StartGame());
    EXPECT_TRUE(host.words.endsWith("unload"));
    EXPECT_FALSE(host.loaded);
    EXPECT_EQ(s.State(), WorkoutPage);
    EXPECT_TRUE(host.events.contains("workout page 0"));
}

TEST_F(SessionTest, AbandonActsOnlyOnYesAndOnlyWhileLoaded)
{
    Start(WorkoutPage, 100);
    host.abandonAnswer = 7;
    s.Abandon();
    EXPECT_TRUE(host.loaded);

    // The clock runs out while the question is open.
    host.abandonAnswer = 6;
    host.onAsk = [&] { Play(200); };
    s.Abandon();
    EXPECT_EQ(host.words.count("unload"), 1);
    EXPECT_EQ(host.events.filter("workout page").size(), 1);

    host.onAsk = nullptr;
    Start(PracticeList, 0);
    s.Abandon();
    EXPECT_FALSE(host.loaded);
    EXPECT_EQ(s.State(), PracticeList);
    EXPECT_TRUE(host.events.filter("record practice").isEmpty());
}

TEST_F(SessionTest, PracticeClockCountsUpAsNegativeSeconds)
{
    Start(PracticeList, 90);
    Play(75);
    EXPECT_EQ(host.timeLeft, -75);
    host.scoreReply = "66.67";
    s.GameOver();
    EXPECT_TRUE(host.events.contains("record practice 67 75"));
    EXPECT_EQ(s.State(), PracticeList);
    EXPECT_TRUE(host.events.contains("best times"));
}

// The strip's last time and the result's seconds are one rounding of one moment, whether the
// game ends just after a tick or just before the next one.
TEST_F(SessionTest, StripAndResultShowTheSameTimeAtTheEnd)
{
    struct Case {
        int from;
        double extra; // seconds past the last tick
        int strip, result;
    } cases[] = {{PracticeList, 0.4, -19, 19}, {PracticeList, 0.7, -20, 20}, {WorkoutPage, 0.7, 100, 20}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extra);
        host.practiceResults.clear();
        Start(c.from, 120);
        Play(19); // the last tick at 19 seconds
        now += c.extra;
        s.GameOver();
        EXPECT_EQ(host.timeLeft, c.strip);
        if (c.from == PracticeList) {
            EXPECT_EQ(host.practiceResults.value(0).second, c.result);
        }
    }
}
