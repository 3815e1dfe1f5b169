/*
 * Keeps a player's workouts: CWorkout writes its Workout row and loads its plays on first use,
 * colWorkout loads all workouts or pages through them, and the free functions read only keys and
 * days. Load, LoadMore and the day readers share one order, timestamp then key, which lets a page
 * offset continue where Count or keys.size() left off. Rows are filed with AddLoaded so long
 * histories skip building key texts.
 */
#include "core/model/Workout.h"

#include "core/db/Database.h"
#include "core/db/DbDate.h"
#include "core/EventGuard.h"
#include "core/model/GamePlayed.h"

#include <algorithm>

std::shared_ptr<colGamePlayed> CWorkout::GamesPlayed()
{
    return LoadOnce(m_plays, [this](colGamePlayed &c) { c.SetWorkout(m_key); });
}

void CWorkout::Save()
{
    try {
        const bool inserted = SaveRow(QStringLiteral("Workout"), {QStringLiteral("WorkoutKey")}, {m_key},
                                      {{"WorkoutPlayer", m_player},
                                       {"WorkoutPoints", m_points},
                                       {"WorkoutStatus", m_status},
                                       {"WorkoutMode", m_mode},
                                       {"WorkoutTimestamp", m_timestamp}});
        // A new row takes its key from the connection; a failed insert leaves key 0.
        if (inserted)
            m_key = GetConnection().LastInsertKey();
    } catch (const kel::Error &e) {
        kel::ShowError(QStringLiteral("Error saving Workout info."), e.description());
    }
}

void CWorkout::Complete()
{
    m_status = 1;
    Save();
}

std::shared_ptr<CWorkout> colWorkout::Add(qint32 mode)
{
    auto workout = std::make_shared<CWorkout>();
    workout->SetPlayer(m_player);
    workout->SetStatus(0);
    // Status 0 marks it open, so Current returns it while it is the last open workout.
    workout->SetTimestamp(DbDate::Today());
    // Set before the first save so the new row carries its mode.
    workout->SetMode(mode);
    workout->Save();
    // Key 0 after a failed save adds the workout with no key.
    m_items.Add(workout, workout->Key() ? KeyedList<CWorkout>::KeyOf(workout->Key()) : QString());
    return workout;
}

namespace {

// The columns Load and LoadMore read, in the order they read them.
const QString kWorkoutRows = QStringLiteral("select WorkoutKey, WorkoutPlayer, WorkoutTimestamp, WorkoutStatus, "
                                            "WorkoutMode from Workout where WorkOutPlayer=? "
                                            "order by WorkoutTimestamp, WorkoutKey");

} // namespace

int colWorkout::AddRows(Recordset &rs)
{
    int added = 0;
    // Ten years of daily workouts: the columns are read by position.
    for (; !rs.AtEnd(); rs.MoveNext(), ++added) {
        auto workout = std::make_shared<CWorkout>();
        // Positions follow the select list of kWorkoutRows: key, player, timestamp, status, mode;
        // the second argument for mode makes 0 its default.
        workout->SetKey(rs.Long(0));
        workout->SetPlayer(rs.Long(1));
        workout->SetTimestamp(rs.Date(2));
        workout->SetStatus(rs.Long(3));
        workout->SetMode(rs.Long(4, 0));
        m_items.AddLoaded(workout, workout->Key());
    }
    return added;
}

void colWorkout::Load()
{
    // Cleared first so a reload does not duplicate rows and LoadMore offsets start again from
    // zero.
    m_items.Clear();
    // The key after the day keeps two workouts of one day in the order they were made.
    AddRows(*OpenRecordset(kWorkoutRows, {m_player}));
}

bool colWorkout::LoadMore(int rows)
{
    // Clamped to at least 1: with 0 nothing is read and 0 < 0 never reports done, and a negative
    // limit would read all rows.
    rows = std::max(rows, 1);
    // The offset is the count already loaded. Example: 100 loaded and rows 50 asks for rows 101 to
    // 150; if 30 come back, 30 < 50 and it returns true.
    auto rs = OpenRecordset(kWorkoutRows + QStringLiteral(" limit ? offset ?"), {m_player, rows, Count()});
    return AddRows(*rs) < rows;
}

namespace {

// Up to `rows` (all, when negative) of the player's workout days after the first `from`.
int AddWorkoutDays(qint32 playerKey, WorkoutDays &out, int from, int rows)
{
    auto rs = OpenRecordset(QStringLiteral("select WorkoutKey, WorkoutTimestamp from Workout where WorkOutPlayer=? "
                                           "order by WorkoutTimestamp, WorkoutKey limit ? offset ?"),
                            {playerKey, rows, from});
    int added = 0;
    for (; !rs->AtEnd(); rs->MoveNext(), ++added) {
        out.keys.push_back(rs->Long(0));
        out.days.push_back(rs->DayNumber(1));
    }
    return added;
}

} // namespace

WorkoutDays LoadWorkoutDays(qint32 playerKey)
{
    WorkoutDays out;
    // Offset 0 and rows -1 read every workout day at once.
    AddWorkoutDays(playerKey, out, 0, -1);
    return out;
}

bool LoadMoreWorkoutDays(qint32 playerKey, WorkoutDays &days, int rows)
{
    rows = std::max(rows, 1);
    // The offset is the number of keys held; keys and days grow together, so they stay parallel.
    return AddWorkoutDays(playerKey, days, int(days.keys.size()), rows) < rows;
}

std::shared_ptr<CWorkout> colWorkout::Current() const
{
    std::shared_ptr<CWorkout> open;
    // Each open workout replaces the one before, leaving the last in list order.
    for (const auto &workout : m_items)
        if (workout->Status() == 0)
            open = workout;
    return open;
}
