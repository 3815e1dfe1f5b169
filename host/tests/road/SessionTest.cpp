#include "FakeSessionHost.h"
#include "core/Numbers.h"

#include <QLocale>
#include <climits>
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
        // A plug-in's "9e9" or "-9e9" reaches here clamped; the sum is clamped as well.
        {INT_MAX, 100, 0, 3, 100, INT_MAX, 100, INT_MAX, true},
        {INT_MAX, 100, 50, 1, 50, 1073741824, 0, INT_MAX, true},
        {INT_MIN, 100, 0, 2, 100, INT_MIN, 50, INT_MIN, false},
        // A damaged or edited stored level: the bonus and the threshold do not wrap, and
        // the award asks of the game what it asks at any level.
        {80, 180, 60, 100000000, 120, 53, INT_MAX, INT_MAX, true},
        {40, 100, 50, 100000000, 50, 20, INT_MAX, INT_MAX, false},
        {80, 180, 60, INT_MAX, 120, 53, INT_MAX, INT_MAX, true},
        {80, 180, 60, INT_MIN, 120, 53, INT_MIN, INT_MIN, true},
        // A settings file's limit near the bottom of 32 bits leaves no time, not a wrapped
        // two thousand million seconds with a negative bonus.
        {100, INT_MIN, 5, 1, 0, 0, 0, 100, true},
        {100, INT_MIN + 4, 5, 2, 0, 0, 50, 150, true},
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
    double m_now = 1000;
    FakeSessionHost m_host;
    GameSession m_session{m_host, [this] { return m_now; }};

    void SetUp() override { m_host.session = &m_session; }

    void Start(int fromState, int limit, int level = 1)
    {
        m_session.SetState(fromState);
        m_session.SetGame({7, "Sums", "Lurren", limit}, level);
        ASSERT_TRUE(m_session.StartGame());
    }
    // Runs the 500 ms clock for the given seconds of play.
    void Play(double seconds)
    {
        for (double t = 0; t < seconds && m_host.clockOn; t += 0.5) {
            m_now += 0.5;
            m_session.Tick();
        }
    }
};

TEST_F(SessionTest, StartChoosesTheModeFromTheState)
{
    Start(PracticeList, 120);
    EXPECT_EQ(m_session.State(), PracticeGame);
    EXPECT_TRUE(m_host.events.contains("create Lurren.GameArea"));
    EXPECT_TRUE(m_host.events.contains("strip 0"));
    EXPECT_EQ(m_host.words, QStringList{"start"});
    Start(WorkoutPage, 120);
    EXPECT_EQ(m_session.State(), WorkoutGame);
    EXPECT_TRUE(m_host.events.contains("strip 120"));
}

TEST_F(SessionTest, ClockRunningOutSendsTimeupScoreUnloadInOrder)
{
    m_host.scoreReply = "50";
    Start(WorkoutPage, 120);
    Play(130);
    EXPECT_EQ(m_host.words, (QStringList{"start", "timeup", "score", "unload"}));
    ASSERT_EQ(m_host.sheets.size(), 1);
    EXPECT_EQ(m_host.sheets[0].remaining, 0);
    EXPECT_EQ(m_host.sheets[0].timeBonus, 0);
    EXPECT_EQ(m_session.State(), WorkoutPage);
    EXPECT_FALSE(m_host.loaded);
    EXPECT_FALSE(m_host.clockOn);
}

TEST_F(SessionTest, ScoreSheetShowsTheAwardOnlyForAStoredPlay)
{
    // The worked example earns an award; when the disk refuses the play, the sheet keeps its
    // figures but shows no award the player's record never got.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored" : "not stored");
        m_host.sheets.clear();
        m_host.storePlays = stored;
        m_host.scoreReply = 80;
        Start(WorkoutPage, 180, 3);
        Play(60);
        m_session.GameOver();
        ASSERT_EQ(m_host.sheets.size(), 1);
        EXPECT_EQ(m_host.sheets[0].total, 233);
        EXPECT_EQ(m_host.sheets[0].award, stored);
        EXPECT_EQ(m_host.words.count("unload"), 1);
        m_host.words.clear();
    }
}

TEST_F(SessionTest, NoLimitNeverTimesOut)
{
    Start(WorkoutPage, 0);
    Play(600);
    EXPECT_EQ(m_host.words, QStringList{"start"});
    EXPECT_TRUE(m_host.loaded);
}

TEST_F(SessionTest, SecondGameOverWhileTheFirstRunsDoesNothing)
{
    m_host.scoreReply = 80;
    Start(WorkoutPage, 180, 3);
    Play(60);
    // The plug-in's timer fires while the score sheet is open.
    m_host.onScoreSheet = [&] {
        m_session.GameOver();
        m_now += 10;
        m_session.Tick();
    };
    m_session.GameOver();
    EXPECT_EQ(m_host.words.count("score"), 1);
    EXPECT_EQ(m_host.words.count("unload"), 1);
    ASSERT_EQ(m_host.sheets.size(), 1);
    EXPECT_EQ(m_host.sheets[0].total, 233);
    EXPECT_EQ(m_host.events.filter("record").size(), 1);
    EXPECT_FALSE(m_session.InGameOver());
}

// A finished game is stored before its box waits for the player, so a program killed
// while the box is up keeps the play; the plug-in still hears "score" before "unload".
TEST_F(SessionTest, PlayIsRecordedBeforeItsBoxGoesUp)
{
    struct Case {
        int from;
        const char *record;
        const char *box;
    };
    for (const Case c : {Case{WorkoutPage, "record workout 233", "score sheet 233"},
                         Case{PracticeList, "record practice 80 60", "result box 80 60"}}) {
        SCOPED_TRACE(c.record);
        m_host.events.clear();
        m_host.words.clear();
        m_host.scoreReply = 80;
        Start(c.from, 180, 3);
        Play(60);
        m_session.GameOver();
        const qsizetype record = m_host.events.indexOf(c.record);
        const qsizetype box = m_host.events.indexOf(c.box);
        const qsizetype removed = m_host.events.lastIndexOf("remove");
        ASSERT_GE(record, 0);
        EXPECT_LT(record, box);
        EXPECT_LT(box, removed);
        EXPECT_EQ(m_host.words.mid(m_host.words.indexOf("score")), (QStringList{"score", "unload"}));
    }
}

TEST_F(SessionTest, PausedTimeIsNotPlayTime)
{
    Start(PracticeList, 0);
    Play(30);
    m_session.TogglePause(false);
    EXPECT_EQ(m_session.State(), Paused);
    m_now += 30;
    EXPECT_EQ(m_session.TimeTaken(), 30);
    m_session.TogglePause(false);
    Play(30);
    EXPECT_EQ(m_session.TimeTaken(), 60);
    m_session.GameOver();
    ASSERT_EQ(m_host.practiceResults.size(), 1);
    EXPECT_EQ(m_host.practiceResults[0].second, 60);
    EXPECT_TRUE(m_host.events.contains("record practice 0 60"));
}

TEST_F(SessionTest, ClockRunsOnlyWhenNeitherUserNorPluginPauses)
{
    Start(WorkoutPage, 100);
    Play(10);
    m_session.PauseTimer();         // the plug-in shows its pieces
    m_session.TogglePause(false);   // the user pauses as well
    m_now += 20;
    m_session.TogglePause(false);   // the user continues; the plug-in still holds its pause
    EXPECT_FALSE(m_host.clockOn);
    m_now += 20;
    m_session.ResumeTimer();
    EXPECT_TRUE(m_host.clockOn);
    Play(10);
    EXPECT_EQ(m_session.TimeTaken(), 20);
    EXPECT_EQ(m_host.timeLeft, 80);
}

TEST_F(SessionTest, MinimisingPausesButNeverResumes)
{
    Start(PracticeList, 0);
    m_session.TogglePause(true);
    EXPECT_EQ(m_session.State(), Paused);
    m_session.TogglePause(true);
    EXPECT_EQ(m_session.State(), Paused);
}

TEST_F(SessionTest, WorkoutEndedWhilePausedIsScoredAsWorkout)
{
    m_host.scoreReply = 100;
    Start(WorkoutPage, 100);
    Play(50);
    m_session.TogglePause(false);
    m_now += 500;
    m_session.GameOver();
    ASSERT_EQ(m_host.sheets.size(), 1);
    EXPECT_EQ(m_host.sheets[0].timeBonus, 50);
    EXPECT_TRUE(m_host.practiceResults.isEmpty());
    EXPECT_EQ(m_session.State(), WorkoutPage);
}

TEST_F(SessionTest, FailureWhileEndingStillUnloadsAndClearsTheGuard)
{
    Start(WorkoutPage, 100);
    m_host.onWord["score"] = [] { throw kel::Error(QStringLiteral("plug-in broke")); };
    m_session.GameOver();
    EXPECT_FALSE(m_session.InGameOver());
    EXPECT_FALSE(m_host.loaded);
    EXPECT_FALSE(m_host.clockOn);
    EXPECT_EQ(m_host.errors, QStringList{"Error ending game: Sums|plug-in broke"});
    EXPECT_EQ(m_session.State(), WorkoutPage);
    // A new game can end normally afterwards.
    m_host.onWord.clear();
    m_host.errors.clear();
    Start(PracticeList, 0);
    m_session.GameOver();
    EXPECT_TRUE(m_host.errors.isEmpty());
    EXPECT_EQ(m_host.practiceResults.size(), 1);
}

TEST_F(SessionTest, LateGameOverEndsNothing)
{
    // The plug-in answers "timeup" with its own "gameover": one end, one record.
    m_host.scoreReply = 50;
    m_host.onWord["timeup"] = [&] { m_session.GameOver(); };
    Start(WorkoutPage, 60);
    Play(70);
    EXPECT_EQ(m_host.sheets.size(), 1);
    EXPECT_EQ(m_host.events.filter("record").size(), 1);

    // The plug-in sends "gameover" while it is unloaded after an abandon, and once more later.
    m_host.onWord.clear();
    m_host.onWord["unload"] = [&] { m_session.GameOver(); };
    Start(PracticeList, 0);
    m_session.Abandon();
    m_session.GameOver();
    EXPECT_TRUE(m_host.practiceResults.isEmpty());
    EXPECT_EQ(m_host.events.filter("record").size(), 1);
    EXPECT_EQ(m_host.words.count("score"), 1);
    EXPECT_EQ(m_session.State(), PracticeList);
}

TEST_F(SessionTest, FailedStartReturnsToItsPage)
{
    m_host.failCreate = true;
    m_session.SetState(PracticeList);
    m_session.SetGame({7, "Sums", "Nowhere", 60}, 1);
    EXPECT_FALSE(m_session.StartGame());
    EXPECT_EQ(m_host.errors, QStringList{"Error loading game: Sums|No class registered as Nowhere.GameArea"});
    EXPECT_EQ(m_session.State(), PracticeList);
    EXPECT_FALSE(m_host.clockOn);

    m_host.failCreate = false;
    m_host.onWord["start"] = [] { throw kel::Error(QStringLiteral("bad level")); };
    m_session.SetState(WorkoutPage);
    EXPECT_FALSE(m_session.StartGame());
    EXPECT_TRUE(m_host.words.endsWith("unload"));
    EXPECT_FALSE(m_host.loaded);
    EXPECT_EQ(m_session.State(), WorkoutPage);
    EXPECT_TRUE(m_host.events.contains("workout page 0"));
}

TEST_F(SessionTest, AbandonActsOnlyOnYesAndOnlyWhileLoaded)
{
    Start(WorkoutPage, 100);
    m_host.abandonAnswer = 7;
    m_session.Abandon();
    EXPECT_TRUE(m_host.loaded);

    // The clock runs out while the question is open.
    m_host.abandonAnswer = 6;
    m_host.onAsk = [&] { Play(200); };
    m_session.Abandon();
    EXPECT_EQ(m_host.words.count("unload"), 1);
    EXPECT_EQ(m_host.events.filter("workout page").size(), 1);

    m_host.onAsk = nullptr;
    Start(PracticeList, 0);
    m_session.Abandon();
    EXPECT_FALSE(m_host.loaded);
    EXPECT_EQ(m_session.State(), PracticeList);
    EXPECT_TRUE(m_host.events.filter("record practice").isEmpty());
}

TEST_F(SessionTest, PracticeClockCountsUpAsNegativeSeconds)
{
    Start(PracticeList, 90);
    Play(75);
    EXPECT_EQ(m_host.timeLeft, -75);
    m_host.scoreReply = "66.67";
    m_session.GameOver();
    EXPECT_TRUE(m_host.events.contains("record practice 67 75"));
    EXPECT_EQ(m_session.State(), PracticeList);
    EXPECT_TRUE(m_host.events.contains("best times"));
}

TEST_F(SessionTest, LimitNearTheBottomOf32BitsEndsWithNoTimeLeft)
{
    m_host.scoreReply = "100";
    Start(WorkoutPage, INT_MIN);
    Play(5);
    m_session.GameOver();
    EXPECT_EQ(m_host.timeLeft, INT_MIN);
    ASSERT_EQ(m_host.sheets.size(), 1);
    EXPECT_EQ(m_host.sheets[0].remaining, 0);
    EXPECT_EQ(m_host.sheets[0].timeBonus, 0);
    EXPECT_EQ(m_host.sheets[0].total, 100);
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
        m_host.practiceResults.clear();
        Start(c.from, 120);
        Play(19); // the last tick at 19 seconds
        m_now += c.extra;
        m_session.GameOver();
        EXPECT_EQ(m_host.timeLeft, c.strip);
        if (c.from == PracticeList) {
            EXPECT_EQ(m_host.practiceResults.value(0).second, c.result);
        }
    }
}
