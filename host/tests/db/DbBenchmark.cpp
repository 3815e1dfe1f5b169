// Ten years of daily use for one player: 3,650 workouts of one game per category (today's
// still open) and 10,000 practice plays over 16 games in 5 categories. Times the loads the
// pages run, warm (the connection open and its cache filled) and cold: the cold runs start
// this program again for each run (--cold <path> <folder>), so that the connection, its page
// cache, its prepared statements and the program's own caches are all new, as for a user
// who has just started the program. TZ in the environment picks the local time zone.
#include "presentation/AppPath.h"
#include "core/EventGuard.h"
#include "presentation/Settings.h"
#include "core/db/Database.h"
#include "core/db/DbDate.h"
#include "core/model/DataGlobals.h"
#include "pages/ctlUserInfo.h"
#include "core/PlayRecord.h"
#include "core/model/GamePlayed.h"

#include "core/model/Category.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

namespace {

const char *const kCategories[] = {"numbers", "words", "memory", "visual", "sudoku"};
// Games per category: 4 + 4 + 3 + 4 + 1 = 16.
const int kGamesIn[] = {4, 4, 3, 4, 1};

void Run(sqlite3 *db, const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        qFatal("%s", error);
    }
}

// Builds the program folder once for every benchmark.
class TenYears {
public:
    TenYears()
    {
        // KELVARA_BENCH_KEEP keeps the folder for a profiler's cold runs (printed on stderr).
        if (qEnvironmentVariableIsSet("KELVARA_BENCH_KEEP")) {
            m_dir.setAutoRemove(false);
            std::fprintf(stderr, "folder: %s\n", qPrintable(m_dir.path()));
        }
        SetAppPath(m_dir.path());
        kel::SetErrorBox([](const QString &m, const QString &d) { qFatal("%s %s", qPrintable(m), qPrintable(d)); });
    kel::SetPlainBox([](const QString &, const QString &t, QMessageBox::Icon) { qFatal("%s", qPrintable(t)); });
        kel::SetPlainBox([](const QString &, const QString &t, QMessageBox::Icon) { qFatal("%s", qPrintable(t)); });
        // KELVARA_BENCH_SCHEMA names another schema, to compare with an older one.
        const QString other = qEnvironmentVariable("KELVARA_BENCH_SCHEMA");
        QFile schema(other.isEmpty() ? QStringLiteral(KELVARA_SCHEMA) : other);
        schema.open(QIODevice::ReadOnly);
        sqlite3 *db = nullptr;
        sqlite3_open(DatabasePath().toUtf8().constData(), &db);
        Run(db, QString::fromUtf8(schema.readAll()));
        Run(db, QStringLiteral("begin"));
        Run(db, QStringLiteral("insert into Player (PlayerName) values ('Ann')"));
        int game = 0;
        for (int c = 0; c < 5; ++c) {
            Run(db, QStringLiteral("insert into Category (CategoryName) values ('%1')").arg(kCategories[c]));
            for (int g = 0; g < kGamesIn[c]; ++g) {
                ++game;
                const QString entry = QStringLiteral("Game%1").arg(game, 2, 10, QLatin1Char('0'));
                QDir(m_dir.path()).mkpath(entry);
                QFile ini(m_dir.path() + QLatin1Char('/') + entry + QStringLiteral("/GameSettings.ini"));
                ini.open(QIODevice::WriteOnly);
                ini.write(QStringLiteral("[config]\nname=%1\ncomponent=%1\ntimelimit=120\ncategory=%2\nlevels=8\n"
                                         "[0]\nName=%1\n")
                              .arg(entry, kCategories[c])
                              .toUtf8());
                m_gamesOf[c].push_back(game);
            }
        }
        // Key order of the games: the folder scan of the first LoadData stores them.
        const QDate first(2016, 1, 1);
        for (int day = 0; day < 3650; ++day) {
            const QString date = first.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
            Run(db, QStringLiteral("insert into Workout (WorkoutPlayer, WorkoutPoints, WorkoutStatus, WorkoutMode, "
                                   "WorkoutTimestamp) values (1, 0, %2, 1, '%1 00:00:00')")
                        .arg(date)
                        .arg(day == 3649 ? 0 : 1));
            const qint64 workout = sqlite3_last_insert_rowid(db);
            for (int c = 0; c < 5; ++c) {
                const int g = m_gamesOf[c][size_t(day) % m_gamesOf[c].size()];
                Run(db, QStringLiteral("insert into GamePlayed (GamePlayedPlayer, GamePlayedGame, GamePlayedTimestamp, "
                                       "GamePlayedScore, GamePlayedPoints, GamePlayedTime, GamePlayedMode, "
                                       "GamePlayedLevel, GamePlayedAward, GamePlayedUploaded, GamePlayedWorkout) "
                                       "values (1, %1, '%2 08:%3:00', %4, %5, %6, 1, 3, 0, 0, %7)")
                            .arg(g)
                            .arg(date)
                            .arg(c * 2, 2, 10, QLatin1Char('0'))
                            .arg(day % 101)
                            .arg(day % 101 + 40)
                            .arg(day % 90)
                            .arg(workout));
            }
        }
        for (int i = 0; i < 10000; ++i) {
            const QString when = first.addDays(i * 3650 / 10000).toString(QStringLiteral("yyyy-MM-dd"));
            Run(db, QStringLiteral("insert into GamePlayed (GamePlayedPlayer, GamePlayedGame, GamePlayedTimestamp, "
                                   "GamePlayedScore, GamePlayedPoints, GamePlayedTime, GamePlayedMode, "
                                   "GamePlayedLevel, GamePlayedAward, GamePlayedUploaded) "
                                   "values (1, %1, '%2 19:%3:00', %4, %4, %5, 3, %6, 0, 0)")
                        .arg(1 + i % 16)
                        .arg(when)
                        .arg(i % 60, 2, 10, QLatin1Char('0'))
                        .arg(i % 101)
                        .arg(30 + i % 200)
                        .arg(1 + i % 8));
        }
        for (int g = 1; g <= game; ++g)
            Run(db, QStringLiteral("insert into PlayerGame (PlayerGamePlayer, PlayerGameGame, PlayerGameInfo, "
                                   "PlayerGameLevel, PlayerGameAwards, PlayerGameUnspentAwards) "
                                   "values (1, %1, '', 3, 40, 2)")
                        .arg(g));
        Run(db, QStringLiteral("commit"));
        sqlite3_close(db);
        LoadData();
    }
    ~TenYears() { CloseConnection(); }
    QString Folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::vector<int> m_gamesOf[5];
};

TenYears &Data()
{
    static TenYears data;
    return data;
}

std::shared_ptr<CPlayer> FreshPlayer()
{
    auto player = std::make_shared<CPlayer>();
    player->SetKey(1);
    player->SetName(QStringLiteral("Ann"));
    return player;
}

// What the workout page reads when it lists the categories and the games of the first
// one: the open workout, the awards, the workout's plays and the game due next.
void WorkoutPageReads(CPlayer &player)
{
    const auto workout = player.Workouts()->Current();
    std::shared_ptr<CCategory> first;
    for (const auto &category : *gCategories) {
        if (category->Name() == QLatin1String("zzz"))
            continue;
        if (!first)
            first = category;
        benchmark::DoNotOptimize(player.Awards(*category));
        if (workout)
            benchmark::DoNotOptimize(workout->GamesPlayed()->ByCat(category->Key()));
    }
    if (workout && first) {
        benchmark::DoNotOptimize(player.NextGameToPlay(first->Key()));
        benchmark::DoNotOptimize(workout->GamesPlayed()->ByCat(first->Key()));
    }
    if (first)
        for (const auto &game : *first->Games())
            benchmark::DoNotOptimize(player.GameData()->Item(game->Key())->Level());
}

// A workout play recorded as the game's end does: the play joins the open workout and the
// player's record of the game is saved, in one transaction. Returns the play's key.
qint32 RecordWorkoutPlay(CPlayer &player)
{
    auto workout = player.Workouts()->Current();
    session::WorkoutScore result;
    result.score = 70;
    result.remaining = 45;
    result.total = 110;
    result.level = 3;
    const auto recorded = session::RecordWorkoutPlay(player, workout, 2, 10, result);
    return recorded.play ? recorded.play->Key() : 0;
}

void DeletePlay(qint32 key)
{
    GetConnection().Execute(QStringLiteral("delete from GamePlayed where GamePlayedKey=?"), {key});
}

void BM_LoadData(benchmark::State &state)
{
    Data();
    for (auto _ : state)
        LoadData();
    state.counters["games"] = gGames->Count();
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond);

void BM_PlayerWorkouts(benchmark::State &state)
{
    Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(FreshPlayer()->Workouts()->Count());
}
BENCHMARK(BM_PlayerWorkouts)->Unit(benchmark::kMillisecond);

void BM_PlayerPlays(benchmark::State &state)
{
    Data();
    int count = 0;
    for (auto _ : state)
        count = FreshPlayer()->GamesPlayed()->Count();
    state.counters["plays"] = count;
}
BENCHMARK(BM_PlayerPlays)->Unit(benchmark::kMillisecond);

// The first practice play a player records after the program starts: a new connection
// (the database's cache empty) and a player whose plays were never asked for. Through the
// player's play list (which loads all of them first) and through AddPlay.
template <class Record>
void FirstPracticePlay(benchmark::State &state, Record record)
{
    Data();
    for (auto _ : state) {
        state.PauseTiming();
        CloseConnection();
        GetConnection();
        auto player = FreshPlayer();
        state.ResumeTiming();
        const qint32 key = record(*player)->Key();
        state.PauseTiming();
        GetConnection().Execute(QStringLiteral("delete from GamePlayed where GamePlayedKey=?"), {key});
        state.ResumeTiming();
    }
}

void BM_FirstPracticePlayThroughTheList(benchmark::State &state)
{
    FirstPracticePlay(state, [](CPlayer &player) {
        return player.GamesPlayed()->Add(player.Key(), 5, 70, 45, 70, ModePractice, 2, 0);
    });
}
BENCHMARK(BM_FirstPracticePlayThroughTheList)->Unit(benchmark::kMillisecond);

void BM_FirstPracticePlay(benchmark::State &state)
{
    FirstPracticePlay(state, [](CPlayer &player) { return player.AddPlay(5, 70, 45, 70, ModePractice, 2, 0); });
}
BENCHMARK(BM_FirstPracticePlay)->Unit(benchmark::kMillisecond);

// The practice page's best plays of one game at one level, on a new connection.
void BM_FirstBestPlays(benchmark::State &state)
{
    Data();
    auto game = gGames->ByPosition(1);
    for (auto _ : state) {
        state.PauseTiming();
        CloseConnection();
        GetConnection();
        state.ResumeTiming();
        benchmark::DoNotOptimize(game->BestTimes(3, ModePractice)->Count());
    }
}
BENCHMARK(BM_FirstBestPlays)->Unit(benchmark::kMillisecond);

void BM_NextGameToPlay(benchmark::State &state)
{
    Data();
    auto player = FreshPlayer();
    for (auto _ : state)
        for (const auto &category : *gCategories)
            benchmark::DoNotOptimize(player->NextGameToPlay(category->Key()));
}
BENCHMARK(BM_NextGameToPlay)->Unit(benchmark::kMillisecond);

void BM_BestPlays(benchmark::State &state)
{
    Data();
    auto game = gGames->ByPosition(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(game->BestTimes(3, ModePractice)->Count());
}
BENCHMARK(BM_BestPlays)->Unit(benchmark::kMillisecond);

// What the progress chart reads, walked as the look-up over each workout's own play list:
// one query per workout. Kept to compare with the page's one-query load below.
void BM_ProgressChartData(benchmark::State &state)
{
    Data();
    for (auto _ : state) {
        auto player = FreshPlayer();
        auto workouts = player->Workouts();
        std::vector<double> x;
        std::vector<std::vector<double>> y(size_t(gCategories->Count()));
        for (const auto &workout : *workouts) {
            x.push_back(DbDate::ToDayNumber(workout->Timestamp()));
            auto plays = workout->GamesPlayed();
            for (int c = 1; c <= gCategories->Count(); ++c) {
                auto play = plays->ByCat(gCategories->Item(c)->Key());
                y[size_t(c - 1)].push_back(play ? play->Points() : -1e37);
            }
        }
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_ProgressChartData)->Unit(benchmark::kMillisecond);

// The one query under the progress page, alone.
void BM_WorkoutPlayPoints(benchmark::State &state)
{
    Data();
    std::vector<qint32> keys;
    const auto player = FreshPlayer();
    for (const auto &workout : *player->Workouts())
        keys.push_back(workout->Key());
    std::size_t rows = 0;
    for (auto _ : state)
        rows = LoadWorkoutPlayPoints(1, keys).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_WorkoutPlayPoints)->Unit(benchmark::kMillisecond);

// The same series as the progress page builds them for a player it has not shown before.
void BM_ProgressPageData(benchmark::State &state)
{
    Data();
    const QDateTime now = QDateTime::currentDateTime();
    std::size_t points = 0;
    for (auto _ : state) {
        const ProgressData d = WorkoutProgress(*FreshPlayer(), now);
        points = d.dates.size();
        benchmark::DoNotOptimize(d.series.data());
    }
    state.counters["points"] = double(points);
}
BENCHMARK(BM_ProgressPageData)->Unit(benchmark::kMillisecond);

// The workout page for a player just chosen (nothing of the player loaded yet).
void BM_WorkoutPageData(benchmark::State &state)
{
    Data();
    for (auto _ : state)
        WorkoutPageReads(*FreshPlayer());
}
BENCHMARK(BM_WorkoutPageData)->Unit(benchmark::kMillisecond);

// Recording a workout play once the workout page has been shown.
void BM_RecordWorkoutPlay(benchmark::State &state)
{
    Data();
    for (auto _ : state) {
        state.PauseTiming();
        auto player = FreshPlayer();
        WorkoutPageReads(*player);
        state.ResumeTiming();
        const qint32 key = RecordWorkoutPlay(*player);
        state.PauseTiming();
        DeletePlay(key);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecordWorkoutPlay)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------
// Cold loads: one new process of this program per run, which times one waiting path right
// after start-up and prints the time. Each path is run 15 times; "median_ms" is the median.

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// In the new process: start-up as the program does it (untimed unless it is the path
// timed), then the path. Returns the milliseconds taken, or a negative number for an
// unknown path.
double ColdRun(const QString &path, const QString &folder)
{
    SetAppPath(folder);
    kel::SetErrorBox([](const QString &m, const QString &d) { qFatal("%s %s", qPrintable(m), qPrintable(d)); });
    auto start = Clock::now();
    LoadData();
    if (path == QLatin1String("startup"))
        return Ms(start);
    const auto player = gPlayers->Item(1);
    if (path == QLatin1String("chart")) {
        start = Clock::now();
        benchmark::DoNotOptimize(WorkoutProgress(*player, QDateTime::currentDateTime()).dates.size());
        return Ms(start);
    }
    if (path == QLatin1String("bestplays")) {
        start = Clock::now();
        benchmark::DoNotOptimize(gGames->ByPosition(1)->BestTimes(3, ModePractice)->Count());
        return Ms(start);
    }
    if (path == QLatin1String("workoutpage")) {
        start = Clock::now();
        WorkoutPageReads(*player);
        return Ms(start);
    }
    if (path == QLatin1String("recordworkoutplay")) {
        WorkoutPageReads(*player);
        start = Clock::now();
        const qint32 key = RecordWorkoutPlay(*player);
        const double ms = Ms(start);
        DeletePlay(key);
        return ms;
    }
    if (path == QLatin1String("practiceplay")) {
        start = Clock::now();
        const qint32 key = player->AddPlay(5, 70, 45, 70, ModePractice, 2, 0)->Key();
        const double ms = Ms(start);
        DeletePlay(key);
        return ms;
    }
    return -1;
}

void Cold(benchmark::State &state, const char *path)
{
    const QString folder = Data().Folder();
    // The new processes open the file themselves; this one keeps nothing open meanwhile.
    CloseConnection();
    std::vector<double> runs;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--cold"), QString::fromLatin1(path), folder});
        bool ok = false;
        double ms = 0;
        if (child.waitForFinished(120000) && child.exitCode() == 0)
            ms = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(&ok);
        if (!ok || ms < 0) {
            state.SkipWithError("the cold run failed");
            break;
        }
        runs.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    if (!runs.empty()) {
        std::sort(runs.begin(), runs.end());
        state.counters["median_ms"] = runs[runs.size() / 2];
    }
}
BENCHMARK_CAPTURE(Cold, startup, "startup")->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cold, bestplays, "bestplays")->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cold, workoutpage, "workoutpage")->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cold, recordworkoutplay, "recordworkoutplay")
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cold, practiceplay, "practiceplay")->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cold, chart, "chart")->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--cold") {
        const double ms = ColdRun(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        std::printf("%.4f\n", ms);
        CloseConnection();
        return ms < 0 ? 2 : 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
