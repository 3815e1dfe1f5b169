#include "core/model/GamePlayed.h"

#include "core/db/Database.h"
#include "core/db/DbDate.h"
#include "core/EventGuard.h"
#include "core/model/DataGlobals.h"
#include "core/model/Game.h"

#include <algorithm>
#include <limits>

void CGamePlayed::Save()
{
    try {
        const bool inserted = SaveRow(QStringLiteral("GamePlayed"), {QStringLiteral("GamePlayedKey")}, {m_key},
                                      {{"GamePlayedPlayer", m_player},
                                       {"GamePlayedGame", m_game},
                                       {"GamePlayedTimestamp", m_timestamp},
                                       {"GamePlayedScore", m_score},
                                       {"GamePlayedPoints", m_points},
                                       {"GamePlayedTime", m_time},
                                       {"GamePlayedMode", m_mode},
                                       {"GamePlayedLevel", m_level},
                                       {"GamePlayedAward", m_award},
                                       {"GamePlayedUploaded", m_uploaded},
                                       {"GamePlayedWorkout", m_workout == 0 ? DbNull() : QVariant(m_workout)}});
        if (inserted)
            m_key = GetConnection().LastInsertKey();
    } catch (const kel::Error &e) {
        kel::ShowError(QStringLiteral("Error saving GamePlayed info."), e.description());
    }
}

std::shared_ptr<CGamePlayed> colGamePlayed::Add(qint32 player, qint32 game, qint32 score, qint32 time,
                                                qint32 points, qint32 mode, qint32 level, qint32 award)
{
    auto play = std::make_shared<CGamePlayed>();
    play->SetWorkout(m_workout);
    play->SetPlayer(player);
    play->SetGame(game);
    play->SetScore(score);
    play->SetTime(time);
    play->SetPoints(points);
    play->SetMode(mode);
    play->SetLevel(level);
    play->SetAward(award);
    play->SetUploaded(false);
    play->SetTimestamp(DbDate::Now());
    play->Save();
    // A play whose save failed keeps key 0 and stays in the list without a key.
    m_items.Add(play, play->Key() ? KeyedList<CGamePlayed>::KeyOf(play->Key()) : QString());
    return play;
}

void colGamePlayed::Load()
{
    m_items.Clear();
    std::unique_ptr<Recordset> rs;
    // The key after the timestamp keeps plays of the same second in the order they were saved.
    if (m_workout >= 1) {
        rs = OpenRecordset(QStringLiteral("select * from GamePlayed where GamePlayedWorkout=? "
                                          "order by GamePlayedTimestamp, GamePlayedKey"),
                           {m_workout});
    } else if (m_player >= 1) {
        rs = OpenRecordset(QStringLiteral("select * from GamePlayed where GamePlayedPlayer=? "
                                          "order by GamePlayedTimestamp, GamePlayedKey"),
                           {m_player});
    } else if (m_game > 0) {
        rs = OpenRecordset(QStringLiteral("select * from GamePlayed where GamePlayedGame=? and "
                                          "GamePlayedLevel=? and GamePlayedMode=? order by GamePlayedScore desc, "
                                          "GamePlayedTime, gamePlayedTimestamp, GamePlayedKey"),
                           {m_game, m_level, m_mode});
    } else {
        throw kel::Error::NotSet(QStringLiteral("colGamePlayed.Load"));
    }
    if (rs->AtEnd())
        return;
    // Column positions looked up once: a player's history runs to tens of thousands of rows.
    const int key = rs->Column(QStringLiteral("GamePlayedKey"));
    const int player = rs->Column(QStringLiteral("GamePlayedPlayer"));
    const int timestamp = rs->Column(QStringLiteral("GamePlayedTimestamp"));
    const int game = rs->Column(QStringLiteral("GamePlayedGame"));
    const int level = rs->Column(QStringLiteral("GamePlayedLevel"));
    const int score = rs->Column(QStringLiteral("GamePlayedScore"));
    const int points = rs->Column(QStringLiteral("GamePlayedPoints"));
    const int award = rs->Column(QStringLiteral("GamePlayedAward"));
    const int uploaded = rs->Column(QStringLiteral("GamePlayedUploaded"));
    const int time = rs->Column(QStringLiteral("GamePlayedTime"));
    const int mode = rs->Column(QStringLiteral("GamePlayedMode"));
    const int workout = rs->Column(QStringLiteral("GamePlayedWorkout"));
    for (; !rs->AtEnd(); rs->MoveNext()) {
        auto play = std::make_shared<CGamePlayed>();
        play->SetKey(rs->Long(key));
        play->SetPlayer(rs->Long(player));
        play->SetTimestamp(rs->Date(timestamp));
        play->SetGame(rs->Long(game));
        play->SetLevel(rs->Long(level));
        play->SetScore(rs->Long(score));
        play->SetPoints(rs->Long(points));
        play->SetAward(rs->Long(award, 0));
        play->SetUploaded(rs->YesNo(uploaded, false));
        play->SetTime(rs->Long(time));
        play->SetMode(rs->Long(mode, 0));
        play->SetWorkout(rs->Long(workout, 0));
        m_items.AddLoaded(play, play->Key());
    }
}

std::shared_ptr<CGamePlayed> colGamePlayed::ByCat(qint32 categoryKey) const
{
    for (const auto &play : m_items) {
        if (gGames->Item(play->Game())->Category() == categoryKey)
            return play;
    }
    return nullptr;
}

std::vector<WorkoutPlayPoints> LoadWorkoutPlayPoints(qint32 playerKey, const std::vector<qint32> &workoutKeys)
{
    std::vector<WorkoutPlayPoints> out;
    qint32 first = std::numeric_limits<qint32>::max();
    qint32 last = 0;
    for (const qint32 key : workoutKeys) {
        if (key >= 1) {   // a workout whose save failed has no plays stored
            first = std::min(first, key);
            last = std::max(last, key);
        }
    }
    if (last == 0)
        return out;
    // One query for the whole history: a ten-year chart would otherwise load thousands of
    // workouts' play lists one by one. Both forms read the index of a workout's plays
    // alone, in the order colGamePlayed::Load gives a workout, so nothing is sorted. Where
    // the player's workouts are most of those between the first and last key (a player of
    // their own, or most of the use), one pass over that stretch of the index is quicker
    // than a look-up per workout; among many other players' workouts, the look-ups are.
    // Keys are unique: a stretch no longer than twice the keys given needs no count.
    qint64 between = qint64(last) - first + 1;
    if (between > 2 * qint64(workoutKeys.size())) {
        auto rs = OpenRecordset(QStringLiteral("select count(*) from Workout where WorkoutKey between ? and ?"),
                                {first, last});
        between = rs->Long(0);
    }
    std::unique_ptr<Recordset> rs;
    if (between <= 2 * qint64(workoutKeys.size())) {
        rs = OpenRecordset(QStringLiteral("select GamePlayedWorkout, GamePlayedGame, GamePlayedPoints from GamePlayed "
                                          "where GamePlayedWorkout between ? and ? "
                                          "order by GamePlayedWorkout, GamePlayedTimestamp, GamePlayedKey"),
                           {first, last});
    } else {
        rs = OpenRecordset(QStringLiteral("select GamePlayedWorkout, GamePlayedGame, GamePlayedPoints "
                                          "from Workout inner join GamePlayed on GamePlayedWorkout=WorkoutKey "
                                          "where WorkoutPlayer=? and WorkoutKey between ? and ? "
                                          "order by WorkoutTimestamp, WorkoutKey, GamePlayedTimestamp, GamePlayedKey"),
                           {playerKey, first, last});
    }
    out.reserve(workoutKeys.size() * 5);
    for (; !rs->AtEnd(); rs->MoveNext()) {
        qint32 v[3];
        rs->Longs(v, 3);
        out.push_back({v[0], v[1], v[2]});
    }
    return out;
}

DataStamp CurrentDataStamp()
{
    Connection &c = GetConnection();
    DataStamp stamp;
    stamp.connection = c.Handle();
    stamp.path = c.Path();
    auto changes = OpenRecordset(QStringLiteral("select total_changes()"));
    stamp.changes = changes->Value(0).toLongLong();
    auto version = OpenRecordset(QStringLiteral("pragma data_version"));
    stamp.version = version->Value(0).toLongLong();
    return stamp;
}
