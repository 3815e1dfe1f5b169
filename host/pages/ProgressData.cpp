#include "pages/ProgressData.h"

#include "core/db/DbDate.h"
#include "core/model/DataGlobals.h"
#include "core/model/Player.h"
#include "core/model/Workout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Line colours by category position modulo 5: red, blue, green, orange, magenta.
constexpr plessa::OleColor kColours[] = {0x0000FF, 0xFF0000, 0x00FF00, 0x0084FF, 0xFF00FF};

// Reading again whenever the database changed between pieces could go on for ever while
// another program writes: past this, the pieces stand as read and are not kept.
constexpr int kMaxRestarts = 3;

} // namespace

ProgressReader::ProgressReader(std::shared_ptr<CPlayer> player, const QDateTime &now, ProgressPlays *last,
                               std::size_t perStep)
    : m_player(std::move(player)), m_now(now), m_last(last), m_perStep(std::max<std::size_t>(perStep, 1))
{
}

bool ProgressReader::Unchanged(const std::optional<DataStamp> &since)
{
    if (!since)
        return true;
    try {
        return CurrentDataStamp() == *since;
    } catch (const std::exception &) {
        return false;
    }
}

void ProgressReader::Restart()
{
    m_phase = List;
    m_list.reset();
    m_listBegun = false;
    m_stamp.reset();
}

bool ProgressReader::ReadList()
{
    m_rowsRead = false;
    if (!m_listBegun) {
        m_listBegun = true;
        m_list.reset();
        m_stamp.reset();
        if (m_player->LoadedWorkouts())
            return true;
        // The stamp first: a list read before a change is not kept as read after it.
        if (m_last) {
            try {
                m_stamp = CurrentDataStamp();
            } catch (const std::exception &) {
            }
        }
        // Shown again with nothing changed in the database since: the list read last time.
        if (m_stamp && m_last->valid && m_last->listRead && m_last->player == m_player->Key() &&
            *m_stamp == m_last->stamp) {
            m_list = WorkoutDays{m_last->workouts, m_last->dates};
            return true;
        }
        m_list.emplace();
    }
    if (!m_list)
        return true;
    m_rowsRead = true;
    try {
        if (m_perStep >= std::size_t(std::numeric_limits<int>::max())) {
            *m_list = LoadWorkoutDays(m_player->Key());
            return true;
        }
        return LoadMoreWorkoutDays(m_player->Key(), *m_list, int(m_perStep));
    } catch (const std::exception &) {
        m_list.reset();   // Workouts() tries again, and says what fails
        return true;
    }
}

bool ProgressReader::PlanPlays()
{
    m_loaded = true;
    m_keys.clear();
    m_categories.clear();
    m_dates.clear();
    m_values.clear();
    m_column.clear();
    m_row.clear();
    m_gameRow.clear();
    m_farGameRow.clear();
    m_sortedKeys.clear();
    m_nextKey = 0;

    std::shared_ptr<colWorkout> workouts;
    if (m_list) {
        m_keys = m_list->keys;
    } else {
        workouts = m_player->Workouts();
        m_stamp.reset();
        if (workouts)
            for (const auto &workout : *workouts)
                m_keys.push_back(workout->Key());
    }
    m_workouts = int(m_keys.size());
    const int n = gCategories ? gCategories->Count() : 0;
    for (int c = 1; c <= n; ++c)
        m_categories.push_back(gCategories->Item(c)->Key());

    // Shown again with nothing changed in the database since: the same player's same
    // workouts over the same categories give the values of the last time.
    if (m_workouts == 0)
        m_stamp.reset();
    else if (m_last && !m_stamp) {
        try {
            m_stamp = CurrentDataStamp();
        } catch (const std::exception &) {
        }
    }
    if (m_stamp && m_last->valid && *m_stamp == m_last->stamp && m_last->player == m_player->Key() &&
        m_last->workouts == m_keys && m_last->categories == m_categories) {
        m_dates = m_last->dates;
        m_values = m_last->values;
        m_last = nullptr;   // nothing new to keep
        return false;
    }

    if (m_workouts > 0) {
        if (m_list) {
            m_dates = m_list->days;
        } else {
            m_dates.reserve(std::size_t(m_workouts));
            for (const auto &workout : *workouts)
                m_dates.push_back(DbDate::ToDayNumber(workout->Timestamp()));
        }
        m_column.reserve(m_keys.size());
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            m_column.emplace_back(m_keys[i], int(i));
        std::stable_sort(m_column.begin(), m_column.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    } else {
        m_dates.push_back(DbDate::ToDayNumber(m_now));
    }
    for (int c = n; c >= 1; --c)   // the first position of a key wins
        m_row.insert(m_categories[std::size_t(c - 1)], c - 1);
    m_values.assign(std::size_t(n), std::vector<double>(m_dates.size(), plessa::Missing));
    // A workout whose save failed has no plays stored.
    for (const auto &[key, column] : m_column)
        if (key >= 1 && (m_sortedKeys.empty() || m_sortedKeys.back() != key))
            m_sortedKeys.push_back(key);
    return !m_sortedKeys.empty();
}

int ProgressReader::ColumnOf(qint32 workout) const
{
    // Of a key listed twice, the later position holds.
    const auto it = std::upper_bound(m_column.begin(), m_column.end(), workout,
                                     [](qint32 key, const auto &c) { return key < c.first; });
    return it == m_column.begin() || std::prev(it)->first != workout ? -1 : std::prev(it)->second;
}

int ProgressReader::RowOfGame(qint32 game)
{
    constexpr qint32 kNear = 4096;
    int *slot = nullptr;
    if (game >= 0 && game < kNear) {
        if (m_gameRow.size() <= std::size_t(game))
            m_gameRow.resize(std::size_t(game) + 1, Unknown);
        slot = &m_gameRow[std::size_t(game)];
    } else {
        auto it = m_farGameRow.find(game);
        if (it == m_farGameRow.end())
            it = m_farGameRow.insert(game, Unknown);
        slot = &it.value();
    }
    if (*slot == Unknown) {
        std::optional<qint32> category;
        try {
            category = gGames->Item(game)->Category();
        } catch (const std::exception &) {
        }
        *slot = !category ? Stop : m_row.value(*category, NoRow);
    }
    return *slot;
}

void ProgressReader::ReadPlays(std::size_t from, std::size_t to)
{
    // Each workout's plays in its own order: the first play in a category gives the point.
    // A play whose game is not in the catalogue stops the look-up for the categories not
    // found before it, as a look-up over the workout's play list fails there. A piece holds
    // whole workouts: its keys are a stretch of the sorted ones.
    const std::vector<qint32> keys(m_sortedKeys.begin() + std::ptrdiff_t(from), m_sortedKeys.begin() + std::ptrdiff_t(to));
    std::vector<char> found(m_values.size());
    std::optional<qint32> current;
    int at = -1;   // the current workout's position; -1 for one not in the list
    bool stopped = false;
    for (const WorkoutPlayPoints &play : LoadWorkoutPlayPoints(m_player->Key(), keys)) {
        if (play.workout != current) {   // a workout's plays come together
            current = play.workout;
            at = ColumnOf(play.workout);
            std::fill(found.begin(), found.end(), 0);
            stopped = false;
        }
        if (at < 0 || stopped)
            continue;   // another player's, or added since the player's list was loaded
        const int r = RowOfGame(play.game);
        if (r == Stop) {
            stopped = true;
            continue;
        }
        if (r < 0 || found[std::size_t(r)])
            continue;
        found[std::size_t(r)] = 1;
        m_values[std::size_t(r)][std::size_t(at)] = play.points;
    }
}

bool ProgressReader::Step()
{
    switch (m_phase) {
    case Done:
        return true;
    case List: {
        if (!ReadList())
            return false;
        m_phase = Plan;
        m_listBegun = false;
        // The last piece of a list read took this step; a list loaded already (or kept from
        // the last time) takes none.
        if (m_rowsRead && m_perStep < std::size_t(std::numeric_limits<int>::max()))
            return false;
        [[fallthrough]];
    }
    case Plan:
        m_phase = PlanPlays() ? Plays : Done;
        if (m_phase == Plays)
            return false;
        break;
    case Plays: {
        const std::size_t to = m_nextKey + std::min(m_perStep, m_sortedKeys.size() - m_nextKey);
        try {
            ReadPlays(m_nextKey, to);
            m_nextKey = to;
        } catch (const std::exception &) {
            // Without the plays every value stays missing.
            m_loaded = false;
            m_nextKey = m_sortedKeys.size();
            for (auto &v : m_values)
                std::fill(v.begin(), v.end(), plessa::Missing);
        }
        if (m_nextKey < m_sortedKeys.size())
            return false;
        break;
    }
    }
    // Read in pieces, the values hold only if nothing was written in between.
    if (m_last && m_stamp && m_loaded && !Unchanged(m_stamp)) {
        if (++m_restarts <= kMaxRestarts) {
            Restart();
            return false;
        }
        m_loaded = false;
    }
    Finish();
    return true;
}

void ProgressReader::Finish()
{
    m_phase = Done;
    if (m_last) {
        m_last->valid = m_stamp && m_loaded;
        if (m_last->valid) {
            m_last->stamp = *m_stamp;
            m_last->player = m_player->Key();
            m_last->listRead = m_list.has_value();
            m_last->workouts = m_keys;
            m_last->categories = m_categories;
            m_last->dates = m_dates;
            m_last->values = m_values;
        }
    }

    ProgressData &d = m_data;
    const int n = int(m_categories.size());
    for (int c = 1; c <= n; ++c) {
        const auto category = gCategories->Item(c);
        if (category->Name() == QLatin1String("zzz"))
            continue;   // still counts for the colours and symbols of the others
        ProgressSeries s;
        s.title = category->LocalName();
        s.key = QStringLiteral("K%1").arg(category->Key());
        s.colour = kColours[c % 5];
        s.symbol = (c + 2) % 6 + 1;
        s.points = std::move(m_values[std::size_t(c - 1)]);
        d.series.push_back(std::move(s));
    }
    d.dates = std::move(m_dates);
    d.workouts = m_workouts;
    d.xmax = d.dates.front() >= d.dates.back() ? 2 : double(m_workouts);
    // A label at every workout up to 20 of them, at every second up to 40, and so on.
    d.gridSpacing = double(qint64(std::nearbyint(d.xmax - 1)) / 20 + 1);
}

ProgressData ProgressReader::Take()
{
    while (!Step()) {
    }
    return std::move(m_data);
}

ProgressData WorkoutProgress(CPlayer &player, const QDateTime &now, ProgressPlays *last)
{
    // Not owned: the caller's player outlives the call.
    ProgressReader reader(std::shared_ptr<CPlayer>(std::shared_ptr<CPlayer>(), &player), now, last,
                          std::numeric_limits<std::size_t>::max());
    return reader.Take();
}
