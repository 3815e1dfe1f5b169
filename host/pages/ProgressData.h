#pragma once
// What the progress chart shows for a player: the workouts' dates and, per category, the
// points of the workout's play in it. Read at once, or a piece at a time in idle time.
#include "ChartMath.h"
#include "core/model/GamePlayed.h"
#include "core/model/Workout.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class CPlayer;
class colWorkout;

// One category's series (missing where a workout has no play in it).
struct ProgressSeries {
    QString title;   // the category's name in the current language
    QString key;     // the category's collection key, so two equal names keep two series
    std::vector<double> points;
    plessa::OleColor colour = 0;
    int symbol = 0;
};
struct ProgressData {
    std::vector<double> dates;   // day numbers, oldest workout first; index 1 is the first
    std::vector<ProgressSeries> series;
    double xmin = 1;
    double xmax = 2;
    double gridSpacing = 1;
    int workouts = 0;
};

// What the chart's data was last made from, and the values made: while the database has
// not changed, the same player's same workouts need not be read again.
struct ProgressPlays {
    bool valid = false;
    DataStamp stamp;
    qint32 player = 0;
    bool listRead = false;   // the workouts and dates were read from the database, not the player's list
    std::vector<qint32> workouts, categories;
    std::vector<double> dates;
    std::vector<std::vector<double>> values;
};

// The chart's data for a player read a piece at a time: each Step reads one piece (at
// most `perStep` of the player's workouts, or the plays of as many) and returns true once
// Take() gives the whole. `now` stands in for the dates when there are no workouts. With
// `last`, the values of its reading are used again while still true, and a new reading is
// kept there. Should the database change between pieces, the reading starts again.
class ProgressReader {
public:
    ProgressReader(std::shared_ptr<CPlayer> player, const QDateTime &now, ProgressPlays *last,
                   std::size_t perStep);
    bool Step();
    ProgressData Take();

private:
    enum Phase { List, Plan, Plays, Done };
    // A piece of the player's workouts and their days from the database, when the player's
    // list is not loaded (the chart needs no workout made); true once all are read.
    bool ReadList();
    // The keys, the dates and the places of the values; false when the last values hold.
    bool PlanPlays();
    void ReadPlays(std::size_t from, std::size_t to);
    // The chart row of a game's plays: a row, NoRow for a category not charted, or Stop.
    int RowOfGame(qint32 game);
    // The column of a workout, or -1.
    int ColumnOf(qint32 workout) const;
    // Whether the database stayed as it was at `since` (always, when it cannot tell).
    static bool Unchanged(const std::optional<DataStamp> &since);
    void Restart();
    void Finish();

    static constexpr int NoRow = -1, Stop = -2, Unknown = -3;
    std::shared_ptr<CPlayer> m_player;
    QDateTime m_now;
    ProgressPlays *m_last;
    std::size_t m_perStep;
    Phase m_phase = List;
    bool m_loaded = true;
    int m_restarts = 0;
    std::optional<WorkoutDays> m_list;   // read from the database
    bool m_listBegun = false, m_rowsRead = false;
    std::optional<DataStamp> m_stamp;
    int m_workouts = 0;
    std::vector<qint32> m_keys, m_categories;
    std::vector<qint32> m_sortedKeys;   // the keys the plays are read by, a piece at a time
    std::size_t m_nextKey = 0;
    std::vector<double> m_dates;
    std::vector<std::vector<double>> m_values;
    // The position of each workout in the chart (sorted by key), and of each category
    // among the series.
    std::vector<std::pair<qint32, int>> m_column;
    QHash<qint32, int> m_row;
    // Each game's row once looked up: by key where keys are small, else in the hash.
    std::vector<int> m_gameRow;
    QHash<qint32, int> m_farGameRow;
    ProgressData m_data;
};

// The chart's data for a player in one call; see ProgressReader.
ProgressData WorkoutProgress(CPlayer &player, const QDateTime &now, ProgressPlays *last = nullptr);
