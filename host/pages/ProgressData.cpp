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
    m_categoryOf.clear();
}

bool ProgressReader::ReadList()
{
    if (m_player->LoadedWorkouts() || m_perStep >= std::size_t(std::numeric_limits<int>::max()))
        return true;   // loaded already, or wanted whole: Workouts() loads it
    if (!m_list) {
        m_list = std::make_shared<colWorkout>();
        m_list->SetPlayerKey(m_player->Key());
        try {
            m_listStamp = CurrentDataStamp();
        } catch (const std::exception &) {
            m_listStamp.reset();
        }
    }
    try {
        if (!m_list->LoadMore(int(m_perStep)))
            return false;
    } catch (const std::exception &) {
        m_list.reset();   // Workouts() tries again, and says what fails
        return true;
    }
    // A list read in pieces while the database changed may be torn: it is read again.
    if (!Unchanged(m_listStamp)) {
        m_list.reset();
        return false;
    }
    m_player->AdoptWorkouts(std::move(m_list));
    return true;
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
    m_sortedKeys.clear();
    m_nextKey = 0;

    const auto workouts = m_player->Workouts();
    m_workouts = workouts ? workouts->Count() : 0;
    const int n = gCategories ? gCategories->Count() : 0;
    m_keys.reserve(std::size_t(m_workouts));
    if (m_workouts > 0)
        for (const auto &workout : *workouts)
            m_keys.push_back(workout->Key());
    for (int c = 1; c <= n; ++c)
        m_categories.push_back(gCategories->Item(c)->Key());

    // Shown again with nothing changed in the database since: the same player's same
    // workouts over the same categories give the values of the last time.
    m_stamp.reset();
    if (m_last && m_workouts > 0) {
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
        m_column.reserve(m_workouts);
        m_dates.reserve(std::size_t(m_workouts));
        for (const auto &workout : *workouts) {
            m_column.insert(workout->Key(), int(m_dates.size()));
            m_dates.push_back(DbDate::ToDayNumber(workout->Timestamp()));
        }
    } else {
        m_dates.push_back(DbDate::ToDayNumber(m_now));
    }
    for (int c = n; c >= 1; --c)   // the first position of a key wins
        m_row.insert(m_categories[std::size_t(c - 1)], c - 1);
    m_values.assign(std::size_t(n), std::vector<double>(m_dates.size(), plessa::Missing));
    // A workout whose save failed has no plays stored.
    for (const qint32 key : m_keys)
        if (key >= 1)
            m_sortedKeys.push_back(key);
    std::sort(m_sortedKeys.begin(), m_sortedKeys.end());
    m_sortedKeys.erase(std::unique(m_sortedKeys.begin(), m_sortedKeys.end()), m_sortedKeys.end());
    return !m_sortedKeys.empty();
}

void ProgressReader::ReadPlays(std::size_t from, std::size_t to)
{
    // Each workout's plays in its own order: the first play in a category gives the point.
    // A play whose game is not in the catalogue stops the look-up for the categories not
    // found before it, as a look-up over the workout's play list fails there. A piece holds
    // whole workouts: its keys are a stretch of the sorted ones.
    const std::vector<qint32> keys(m_sortedKeys.begin() + std::ptrdiff_t(from), m_sortedKeys.begin() + std::ptrdiff_t(to));
    std::vector<bool> found;
    std::optional<qint32> current;
    int at = -1;   // the current workout's position; -1 for one not in the list
    bool stopped = false;
    for (const WorkoutPlayPoints &play : LoadWorkoutPlayPoints(m_player->Key(), keys)) {
        if (play.workout != current) {   // a workout's plays come together
            current = play.workout;
            at = m_column.value(play.workout, -1);
            found.assign(m_values.size(), false);
            stopped = false;
        }
        if (at < 0 || stopped)
            continue;   // another player's, or added since the player's list was loaded
        auto cat = m_categoryOf.constFind(play.game);
        if (cat == m_categoryOf.constEnd()) {
            std::optional<qint32> key;
            try {
                key = gGames->Item(play.game)->Category();
            } catch (const std::exception &) {
            }
            cat = m_categoryOf.insert(play.game, key);
        }
        if (!cat.value()) {
            stopped = true;
            continue;
        }
        const auto r = m_row.constFind(*cat.value());
        if (r == m_row.constEnd() || found[std::size_t(r.value())])
            continue;
        found[std::size_t(r.value())] = true;
        m_values[std::size_t(r.value())][std::size_t(at)] = play.points;
    }
}

bool ProgressReader::Step()
{
    switch (m_phase) {
    case Done:
        return true;
    case List: {
        const bool loaded = m_player->LoadedWorkouts() != nullptr;
        if (!ReadList())
            return false;
        m_phase = Plan;
        // The last piece of a list took this step; a list loaded already takes none.
        if (!loaded && m_perStep < std::size_t(std::numeric_limits<int>::max()))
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
