// Plays and workouts.
#include "DbFixture.h"

#include "core/PlayRecord.h"
#include "core/model/Player.h"
#include "core/model/PlayerGame.h"
#include "core/model/Workout.h"

using PlaysTest = DbTest;

TEST_F(PlaysTest, CurrentIsTheLatestOpenWorkout)
{
    struct Case {
        const char *name;
        std::vector<int> statuses; // one workout a day, oldest first
        int expectedDay;           // index into statuses, -1 for none
    };
    const Case cases[] = {
        {"complete, open, open", {1, 0, 0}, 2},
        {"open, complete", {0, 1}, 0},
        {"all complete", {1, 1}, -1},
        {"none", {}, -1},
    };
    qint32 player = 0;
    for (const Case &c : cases) {
        ++player;
        // Saved newest first, so the order comes from the day and not from the key.
        for (int i = int(c.statuses.size()) - 1; i >= 0; --i) {
            CWorkout w;
            w.SetPlayer(player);
            w.SetStatus(c.statuses[size_t(i)]);
            w.SetTimestamp(QDateTime(QDate(2026, 3, 2 + i), QTime(0, 0)));
            w.Save();
        }
        colWorkout workouts;
        workouts.SetPlayerKey(player);
        workouts.Load();
        auto current = workouts.Current();
        if (c.expectedDay < 0) {
            EXPECT_EQ(current, nullptr) << c.name;
        } else {
            ASSERT_NE(current, nullptr) << c.name;
        }
        if (current) {
            EXPECT_EQ(current->Timestamp().date(), QDate(2026, 3, 2 + c.expectedDay)) << c.name;
        }
    }
}

TEST_F(PlaysTest, NewWorkoutIsStoredWithItsModeAndTodaysDate)
{
    m_now = QDateTime(QDate(2026, 3, 5), QTime(23, 59, 58));
    colWorkout workouts;
    workouts.SetPlayerKey(4);
    auto workout = workouts.Add(ModeWorkout);
    ASSERT_GT(workout->Key(), 0);
    colWorkout loaded;
    loaded.SetPlayerKey(4);
    loaded.Load();
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.Item(1)->Mode(), ModeWorkout);
    EXPECT_EQ(loaded.Item(1)->Status(), 0);
    EXPECT_EQ(loaded.Item(1)->Timestamp(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    workout->Complete();
    loaded.Load();
    EXPECT_EQ(loaded.Item(1)->Status(), 1);
    EXPECT_EQ(loaded.Current(), nullptr);
}

TEST_F(PlaysTest, BestPlaysComeByScoreThenTimeThenEarliest)
{
    struct Play {
        int score, time, level, mode;
    };
    // Only the plays of game 1 at level 2 in practice are listed.
    const Play plays[] = {{90, 40, 2, 3}, {90, 35, 2, 3}, {100, 60, 2, 3}, {90, 35, 2, 3},
                          {100, 10, 1, 3}, {100, 10, 2, 1}};
    colGamePlayed added;
    for (const Play &p : plays) {
        m_now = m_now.addSecs(60);
        added.Add(1, 1, p.score, p.time, p.score, p.mode, p.level, 0);
    }
    CGame game;
    game.SetKey(1);
    auto best = game.BestTimes(2, ModePractice);
    std::vector<std::pair<int, int>> got;
    QList<qint32> keys;
    for (const auto &p : *best) {
        got.emplace_back(p->Score(), p->Time());
        keys << p->Key();
    }
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{100, 60}, {90, 35}, {90, 35}, {90, 40}}));
    EXPECT_LT(keys[1], keys[2]) << "equal score and time: the earlier play first";
}

TEST_F(PlaysTest, PracticeAndWorkoutPlaysKeepTheirWorkout)
{
    auto player = gPlayers->Add();
    auto practice = player->GamesPlayed()->Add(player->Key(), 3, 70, 45, 70, ModePractice, 1, 0);
    auto rs = OpenRecordset(QStringLiteral("select * from GamePlayed where GamePlayedKey=?"), {practice->Key()});
    EXPECT_TRUE(rs->IsNull(QStringLiteral("GamePlayedWorkout")));
    EXPECT_EQ(rs->Long(QStringLiteral("GamePlayedMode")), ModePractice);
    rs.reset();

    auto workout = player->Workouts()->Add(ModeWorkout);
    auto plays = workout->GamesPlayed();
    EXPECT_EQ(plays->Count(), 0);
    auto inWorkout = plays->Add(player->Key(), 3, 80, 20, 95, ModeWorkout, 1, 1);
    EXPECT_EQ(plays->Item(plays->Count()), inWorkout);
    EXPECT_EQ(inWorkout->Workout(), workout->Key());

    colGamePlayed reloaded;
    reloaded.SetPlayer(player->Key());
    reloaded.Load();
    ASSERT_EQ(reloaded.Count(), 2);
    EXPECT_EQ(reloaded.Item(1)->Workout(), 0);
    EXPECT_EQ(reloaded.Item(2)->Workout(), workout->Key());
    EXPECT_EQ(reloaded.Item(2)->Award(), 1);

    // The upload flag is the one change a play sees after it is made.
    inWorkout->SetUploaded(true);
    inWorkout->Save();
    reloaded.Load();
    EXPECT_TRUE(reloaded.Item(2)->Uploaded());
    EXPECT_EQ(Count(QStringLiteral("GamePlayed")), 2);

    // With no filter there is no query.
    EXPECT_THROW(colGamePlayed().Load(), kel::Error);
}

TEST_F(PlaysTest, ByCatFindsTheFirstPlayOfACategory)
{
    for (const auto &[key, category] : {std::pair{1, 10}, {2, 20}, {3, 20}}) {
        auto game = gGames->Add(QString(), QString(), KeyedList<CGame>::KeyOf(key));
        game->SetKey(key);
        game->SetCategory(category);
    }
    colGamePlayed plays;
    plays.SetWorkout(1);
    plays.Add(1, 3, 10, 0, 10, 1, 1, 0);
    plays.Add(1, 2, 20, 0, 20, 1, 1, 0);
    EXPECT_EQ(plays.ByCat(20)->Game(), 3);
    EXPECT_EQ(plays.ByCat(30), nullptr);
    // A play whose game left the catalogue is an error to the caller.
    plays.Add(1, 99, 0, 0, 0, 1, 1, 0);
    EXPECT_THROW(plays.ByCat(30), kel::Error);
}

// Recording a play does not need the player's plays: it is stored, the list loaded later
// holds it in its place, and once the list is kept a new play joins it.
TEST_F(PlaysTest, AddPlayStoresWithoutTheListAndJoinsItOnceLoaded)
{
    auto player = gPlayers->Add();
    auto first = player->AddPlay(3, 70, 45, 70, ModePractice, 2, 0);
    ASSERT_NE(first->Key(), 0);
    EXPECT_EQ(first->Player(), player->Key());
    EXPECT_EQ(first->Workout(), 0);
    m_now = m_now.addSecs(60);
    auto second = player->AddPlay(4, 80, 30, 80, ModePractice, 1, 0);

    auto plays = player->GamesPlayed();
    ASSERT_EQ(plays->Count(), 2);
    EXPECT_EQ(plays->Item(1)->Key(), first->Key());
    EXPECT_EQ(plays->Item(2)->Key(), second->Key());
    EXPECT_EQ(plays->Item(1)->Level(), 2);

    m_now = m_now.addSecs(60);
    auto third = player->AddPlay(3, 90, 20, 90, ModePractice, 2, 0);
    EXPECT_EQ(player->GamesPlayed(), plays);
    ASSERT_EQ(plays->Count(), 3);
    EXPECT_EQ(plays->Item(3), third);
    EXPECT_EQ(Count(QStringLiteral("GamePlayed")), 3);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(' ').toStdString();
}

// A workout's end whose last save fails stores nothing: not the workout made for it, not
// the play, not the award; the lists and the standing in memory say the same. Once saves
// work again, the three are stored together.
TEST_F(PlaysTest, WorkoutEndIsStoredWholeOrNotAtAll)
{
    Sql("insert into Player (PlayerName) values ('Ann')");
    gPlayers->Load();
    auto ann = gPlayers->Item(1);
    auto record = ann->GameData()->Item(5);
    record->SetUnspentAwards(2);
    record->Save();
    Sql("create trigger NoStanding before update on PlayerGame begin select raise(abort, 'disk full'); end");

    session::WorkoutScore result;
    result.score = 90;
    result.total = 150;
    result.level = 1;
    result.award = true;
    std::shared_ptr<CWorkout> workout;
    auto recorded = session::RecordWorkoutPlay(*ann, workout, 5, 10, result);
    EXPECT_EQ(recorded.play, nullptr);
    EXPECT_EQ(workout, nullptr);
    EXPECT_EQ(m_errors, QStringList{"Error saving PlayerGame info."});
    EXPECT_EQ(Count("GamePlayed"), 0);
    EXPECT_EQ(Count("Workout"), 0);
    EXPECT_EQ(ann->Workouts()->Count(), 0);
    EXPECT_EQ(record->Awards(), 0);
    EXPECT_EQ(record->UnspentAwards(), 2);
    EXPECT_EQ(record->Level(), 1);

    Sql("drop trigger NoStanding");
    recorded = session::RecordWorkoutPlay(*ann, workout, 5, 10, result);
    ASSERT_NE(recorded.play, nullptr);
    ASSERT_NE(workout, nullptr);
    EXPECT_EQ(recorded.record, record);
    EXPECT_EQ(recorded.play->Workout(), workout->Key());
    EXPECT_EQ(workout->GamesPlayed()->Count(), 1);
    EXPECT_EQ(Count("GamePlayed"), 1);
    EXPECT_EQ(Count("Workout"), 1);
    // The third unspent award bought level 2.
    auto rs = OpenRecordset("select PlayerGameLevel, PlayerGameAwards, PlayerGameUnspentAwards from PlayerGame "
                            "where PlayerGamePlayer=1 and PlayerGameGame=5");
    EXPECT_EQ(rs->Long(0), 2);
    EXPECT_EQ(rs->Long(1), 1);
    EXPECT_EQ(rs->Long(2), 0);
}

// The next workout: the open one closes and a new one opens together, or neither.
TEST_F(PlaysTest, NextWorkoutClosesAndOpensTogether)
{
    Sql("insert into Player (PlayerName) values ('Ann')");
    gPlayers->Load();
    auto ann = gPlayers->Item(1);
    auto first = ann->Workouts()->Add(ModeWorkout);
    Sql("create trigger NoWorkout before insert on Workout begin select raise(abort, 'disk full'); end");
    EXPECT_EQ(session::StartNextWorkout(*ann, first), first);
    EXPECT_EQ(first->Status(), 0);
    EXPECT_EQ(ann->Workouts()->Count(), 1);
    auto open = OpenRecordset("select count(*) from Workout where WorkoutStatus=0");
    EXPECT_EQ(open->Long(0), 1);
    open.reset();

    Sql("drop trigger NoWorkout");
    auto next = session::StartNextWorkout(*ann, first);
    ASSERT_NE(next, first);
    EXPECT_EQ(first->Status(), 1);
    EXPECT_EQ(ann->Workouts()->Current(), next);
    EXPECT_EQ(Count("Workout"), 2);
}
