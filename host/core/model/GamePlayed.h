#pragma once
// Plays: one row of GamePlayed each, and the collections that load them for a workout, a
// player, or a game at one level and mode (best plays first).
#include "core/model/KeyedList.h"

#include <QDateTime>
#include <memory>
#include <vector>

// Play modes, stored in the mode columns.
enum PlayMode : qint32 { ModeWorkout = 1, ModePractice = 3 };

class CGamePlayed {
public:
    bool Uploaded() const { return m_uploaded; }
    void SetUploaded(bool v) { m_uploaded = v; }
    qint32 Award() const { return m_award; }
    void SetAward(qint32 v) { m_award = v; }
    // Key of the workout the play belongs to; 0 for none (stored as Null).
    qint32 Workout() const { return m_workout; }
    void SetWorkout(qint32 v) { m_workout = v; }
    qint32 Level() const { return m_level; }
    void SetLevel(qint32 v) { m_level = v; }
    // Seconds: left on the clock in a workout, taken in practice.
    qint32 Time() const { return m_time; }
    void SetTime(qint32 v) { m_time = v; }
    qint32 Mode() const { return m_mode; }
    void SetMode(qint32 v) { m_mode = v; }
    qint32 Score() const { return m_score; }
    void SetScore(qint32 v) { m_score = v; }
    qint32 Points() const { return m_points; }
    void SetPoints(qint32 v) { m_points = v; }
    qint32 Key() const { return m_key; }
    void SetKey(qint32 v) { m_key = v; }
    QDateTime Timestamp() const { return m_timestamp; }
    void SetTimestamp(const QDateTime &v) { m_timestamp = v; }
    qint32 Game() const { return m_game; }
    void SetGame(qint32 v) { m_game = v; }
    qint32 Player() const { return m_player; }
    void SetPlayer(qint32 v) { m_player = v; }
    // Inserts or updates the row; a new row's key is read back. Shows "Error saving
    // GamePlayed info." on failure.
    void Save();

private:
    bool m_uploaded = false;
    qint32 m_award = 0;
    qint32 m_workout = 0;
    qint32 m_level = 0;
    qint32 m_time = 0;
    qint32 m_mode = 0;
    qint32 m_score = 0;
    qint32 m_points = 0;
    qint32 m_key = 0;
    QDateTime m_timestamp;
    qint32 m_game = 0;
    qint32 m_player = 0;
};

class colGamePlayed {
public:
    // A new play stamped now, belonging to this collection's workout (none when the
    // collection was not made for one), saved and added.
    std::shared_ptr<CGamePlayed> Add(qint32 player, qint32 game, qint32 score, qint32 time, qint32 points,
                                     qint32 mode, qint32 level, qint32 award);
    // By position from 1, or by text key ("K" & key); absent is an error.
    std::shared_ptr<CGamePlayed> Item(int position) const { return m_items.At(position); }
    std::shared_ptr<CGamePlayed> Item(const QString &key) const { return m_items.Item(key); }
    int Count() const { return m_items.Count(); }
    void Remove(int position) { m_items.RemoveAt(position); }
    void Remove(const QString &key) { m_items.Remove(key); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void SetWorkout(qint32 key) { m_workout = key; }
    void SetPlayer(qint32 key) { m_player = key; }
    void SetGame(qint32 key) { m_game = key; }
    void SetLevel(qint32 level) { m_level = level; }
    void SetMode(qint32 mode) { m_mode = mode; }

    // Loads by the first filter set: workout (oldest first), player (oldest first), or
    // game with level and mode (best first: score descending, then time, then earliest).
    // With no filter set it fails. Errors reach the caller.
    void Load();
    // The first play, in list order, whose game is in the category; nothing when none is.
    std::shared_ptr<CGamePlayed> ByCat(qint32 categoryKey) const;

private:
    KeyedList<CGamePlayed> m_items;
    qint32 m_workout = 0;
    qint32 m_player = 0;
    qint32 m_game = 0;
    qint32 m_level = 0;
    qint32 m_mode = 0;
};

// What the progress chart needs of one play of a workout.
struct WorkoutPlayPoints {
    qint32 workout = 0;
    qint32 game = 0;
    qint32 points = 0;
};
// Every play of the player's workouts whose keys are given (the player's workout list, or
// a part of it) in one query: each workout's plays together, in the order of its own play
// list (oldest first); the workouts in no set order, and plays of workouts not given may
// come too, though none with a key outside the keys given. Errors reach the caller.
std::vector<WorkoutPlayPoints> LoadWorkoutPlayPoints(qint32 playerKey, const std::vector<qint32> &workoutKeys);

// What tells whether the database may have changed since it was taken: the connection,
// the rows it has changed so far and the file's data version (which moves when another
// connection commits). Two equal stamps mean the rows read in between are read again alike.
struct DataStamp {
    const void *connection = nullptr;
    QString path;
    qint64 changes = -1, version = -1;
    bool operator==(const DataStamp &) const = default;
};
DataStamp CurrentDataStamp();
