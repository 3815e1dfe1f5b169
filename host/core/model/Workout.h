#pragma once
// Workouts: a player's daily round of one game per category, one row of Workout each, and
// the collection of one player's workouts, oldest day first.
#include "core/model/KeyedList.h"

#include <QDateTime>
#include <memory>
#include <vector>

class colGamePlayed;
class Recordset;

class CWorkout {
public:
    // The workout's day (no time of day).
    QDateTime Timestamp() const { return m_timestamp; }
    void SetTimestamp(const QDateTime &v) { m_timestamp = v; }
    // 0 open, 1 complete.
    qint32 Status() const { return m_status; }
    void SetStatus(qint32 v) { m_status = v; }
    qint32 Points() const { return m_points; }
    void SetPoints(qint32 v) { m_points = v; }
    qint32 Mode() const { return m_mode; }
    void SetMode(qint32 v) { m_mode = v; }
    qint32 Player() const { return m_player; }
    void SetPlayer(qint32 v) { m_player = v; }
    qint32 Key() const { return m_key; }
    void SetKey(qint32 v) { m_key = v; }
    // The workout's plays, loaded on first use and then kept.
    std::shared_ptr<colGamePlayed> GamesPlayed();
    // Inserts or updates the row; shows "Error saving Workout info." on failure.
    void Save();
    // Status 1, then Save.
    void Complete();

private:
    QDateTime m_timestamp;
    qint32 m_status = 0;
    qint32 m_points = 0;
    qint32 m_mode = 0;
    qint32 m_player = 0;
    qint32 m_key = 0;
    std::shared_ptr<colGamePlayed> m_plays;
};

// The keys and day numbers of a player's workouts, in the order colWorkout::Load gives
// them, read without making the workouts. Errors reach the caller.
struct WorkoutDays {
    std::vector<qint32> keys;
    std::vector<double> days;
};
WorkoutDays LoadWorkoutDays(qint32 playerKey);
// Adds the next `rows` of them to those in `days`; true once all are in. The list is
// LoadWorkoutDays' only while the database does not change between calls.
bool LoadMoreWorkoutDays(qint32 playerKey, WorkoutDays &days, int rows);

class colWorkout {
public:
    // A new open workout of today for this collection's player, saved and added. Its mode
    // is the one given (the game session passes ModeWorkout), so the first save stores it.
    std::shared_ptr<CWorkout> Add(qint32 mode = 0);
    std::shared_ptr<CWorkout> Item(int position) const { return m_items.At(position); }
    std::shared_ptr<CWorkout> Item(const QString &key) const { return m_items.Item(key); }
    int Count() const { return m_items.Count(); }
    void Remove(int position) { m_items.RemoveAt(position); }
    void Remove(const QString &key) { m_items.Remove(key); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    void SetPlayerKey(qint32 key) { m_player = key; }
    // Replaces the contents with the player's workouts, oldest day first.
    void Load();
    // Adds the next `rows` of them, in that order, to those loaded so far; true once all are
    // in. The list is Load's only while the database does not change between calls.
    bool LoadMore(int rows);
    // The last open workout in list order; nothing when none is open.
    std::shared_ptr<CWorkout> Current() const;

private:
    int AddRows(Recordset &rs);
    KeyedList<CWorkout> m_items;
    qint32 m_player = 0;
};
