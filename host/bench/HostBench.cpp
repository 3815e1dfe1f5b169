// The host's pages and games as the player meets them, in the real host on a copy of the
// installation folder:
//  - the progress page at 10 and 20 years of daily workouts, first shown in a new process
//    and shown again, and pressed in a new process as soon as the player is chosen;
//  - every installed game started by name at its first and last level ("start": StartGame
//    and the window's first paint) and redrawn in full ("changeskin" and a repaint of its
//    area), beside the repaint of a bare Qt widget of the area's size, sample by sample.
//
//   host_bench [--runs N] [--samples N] [--folder <installation folder>] [--only <game name>]
//     --runs: progress-page processes (a third of N, at least 3); --samples: starts and
//     full redraws timed for each game and level (200 unless told)
//   host_bench --progress --folder <folder>      one progress-page process (with
//                                                KELVARA_PROGRESS_SHOT=<file.png> it saves the chart shown;
//                                                with --at-once the page is pressed as the player is chosen)
//   host_bench --prepare --folder <folder>       starts the host once (it makes its database)
//   host_bench --seed <years> --folder <folder>  seeds the player "Bench" into a prepared folder
//   host_bench --progress-only [--runs N]        the progress rows alone
#include "BenchSupport.h"

#include "app/AppGlobals.h"
#include "app/Startup.h"
#include "app/frmQuorra.h"
#include "com/Com.h"
#include "core/db/DbDate.h"
#include "core/model/DataGlobals.h"
#include "core/model/Game.h"
#include "core/model/Player.h"
#include "pages/ctlPlayerlist.h"
#include "pages/ctlUserInfo.h"
#include "presentation/AppPath.h"
#include "ChartMath.h"
#include "ChartModel.h"
#include "VarnelChart.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QWindow>
#include <ctime>
#include <unistd.h>

namespace {

constexpr int AreaWidth = 716, AreaHeight = 617;

bool StartHost(const QString &folder)
{
    SetAppPath(folder);
    com::SetRegistryFolder(folder);
    if (StartKelvara(false) != 0 || !gMainWindow)
        return false;
    while (!gMainWindow->windowHandle() || !gMainWindow->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    QCoreApplication::processEvents();
    return true;
}

// A player "Bench" with a complete workout every day for `years` years up to yesterday,
// one play of each category in each. The host must have run on the folder once: its first
// start fills the catalogue of games the plays refer to. Returns the plays stored.
int SeedWorkouts(const QString &database, int years)
{
    bool ok = false;
    int plays = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(database);
        if (db.open()) {
            QSqlQuery q(db);
            QList<int> games;
            q.exec(QStringLiteral("select min(GameKey) from Game group by GameCategory order by GameCategory"));
            while (q.next())
                games << q.value(0).toInt();
            db.transaction();
            ok = q.exec(QStringLiteral("insert into Player (PlayerName) values ('Bench')"));
            const int player = q.lastInsertId().toInt();
            QSqlQuery workout(db), play(db);
            workout.prepare(QStringLiteral("insert into Workout (WorkoutPlayer, WorkoutPoints, WorkoutStatus, "
                                           "WorkoutMode, WorkoutTimestamp) values (?, ?, 1, 1, ?)"));
            play.prepare(QStringLiteral("insert into GamePlayed (GamePlayedPlayer, GamePlayedGame, "
                                        "GamePlayedTimestamp, GamePlayedScore, GamePlayedPoints, GamePlayedTime, "
                                        "GamePlayedMode, GamePlayedLevel, GamePlayedAward, GamePlayedUploaded, "
                                        "GamePlayedWorkout) values (?, ?, ?, ?, ?, 30, 1, 1, 0, 0, ?)"));
            const QDate today = QDate::currentDate();
            const int days = 365 * years;
            for (int i = days; ok && i >= 1; --i) {
                const QDateTime day(today.addDays(-i), QTime(0, 0));
                workout.addBindValue(player);
                workout.addBindValue(600);
                workout.addBindValue(DbDate::ToStored(day));
                ok = workout.exec();
                const int key = workout.lastInsertId().toInt();
                for (int g = 0; ok && g < games.size(); ++g) {
                    play.addBindValue(player);
                    play.addBindValue(games[g]);
                    play.addBindValue(DbDate::ToStored(day.addSecs(60 * (g + 1))));
                    play.addBindValue(40 + (i * 37 + g * 53) % 60);
                    play.addBindValue(40 + (i * 37 + g * 53) % 140);
                    play.addBindValue(key);
                    ok = play.exec();
                    ++plays;
                }
            }
            ok = ok && db.commit();
            if (!ok)
                std::fprintf(stderr, "seeding failed: %s\n", qPrintable(db.lastError().text()));
            else if (games.isEmpty())
                std::fprintf(stderr, "seeding found no games: the host has not made its catalogue\n");
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    return ok ? plays : 0;
}

double TimeMs(const std::function<void()> &what)
{
    const double t = bench::NowMs();
    what();
    return bench::NowMs() - t;
}

// The processor time of the calling thread, in milliseconds: on a busy shared machine it
// moves far less than the time on the wall.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The anchor of the progress rows: the same data drawn as plainly as QPainter allows, each
// series' points joined by antialiased lines, one call a line, and each point its symbol,
// over a blank picture of the chart's size. (One polyline of thousands of crossing points
// takes Qt's stroker minutes.) Milliseconds.
double PlainChartMs(const plessa::ChartModel &m, QSize size)
{
    const double t = bench::NowMs();
    QImage image = plessa::MakeSurface(size);
    image.fill(Qt::white);
    const double L = m.f.LeftMargin, T = m.f.TopMargin, B = m.PlotBottom();
    const double sx = (m.PlotRight() - L) / (m.f.Xmax - m.f.Xmin), sy = (B - T) / (m.f.Ymax - m.f.Ymin);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int k = 0; k < m.SeriesCount(); ++k) {
        const CTimeSeries &s = *m.Series(k);
        QPolygonF points;
        for (std::size_t i = 0; i < s.YValues().size(); ++i) {
            const double xv = m.f.EvenSpread ? double(s.LowerBound() + int(i)) : s.XValues()[i];
            if (s.YValues()[i] <= plessa::MissingLimit || xv < m.f.Xmin || xv > m.f.Xmax)
                continue;
            points << QPointF(sx * (xv - m.f.Xmin) + L, B - sy * (s.YValues()[i] - m.f.Ymin));
        }
        const QColor colour = plessa::ToQColor(s.LineColour());
        p.setPen(QPen(colour, s.LineThickness()));
        p.setBrush(Qt::NoBrush);
        for (qsizetype i = 1; i < points.size(); ++i)
            p.drawLine(points[i - 1], points[i]);
        p.setBrush(colour);
        const double r = s.SymbolSize();
        for (const QPointF &c : points)
            p.drawEllipse(c, r, r);
    }
    p.end();
    return bench::NowMs() - t;
}

// With atOnce the progress button is pressed as soon as the player is chosen, the page
// built ahead not begun: what the press costs at its worst.
int ProgressChild(const QString &folder, bool atOnce)
{
    if (!StartHost(folder))
        return 1;
    qint32 key = 0;
    for (const auto &player : *gPlayers)
        if (player->Name() == QLatin1String("Bench"))
            key = player->Key();
    auto *list = gMainWindow->findChild<ctlPlayerlist *>();
    if (key == 0 || !list)
        return 1;
    // Chosen on the player page as a user chooses: the practice page shows, and the
    // progress page is built ahead while the user moves to its button. Each pass of the
    // event loop meanwhile is timed: none may hold the window longer than a frame.
    emit list->Player(key);
    gMainWindow->repaint();
    if (atOnce) {
        const double cpu = ThreadCpuMs();
        std::printf("atonce %.3f\n", TimeMs([] {
            gMainWindow->MenuClick(QStringLiteral("progress"));
            gMainWindow->repaint();
        }));
        std::printf("atoncecpu %.3f\n", ThreadCpuMs() - cpu);
        std::fflush(stdout);
        _exit(0);
    }
    double slice = 0;
    const double chosen = bench::NowMs();
    while (bench::NowMs() - chosen < 5000) {
        const double t = bench::NowMs();
        QCoreApplication::processEvents();
        slice = std::max(slice, bench::NowMs() - t);
        if (const auto *page = gMainWindow->findChild<ctlUserInfo *>(); page && !page->BuildingAhead())
            break;
    }
    std::printf("ahead %.3f\n", bench::NowMs() - chosen);
    std::printf("slice %.3f\n", slice);
    const auto show = [] {
        gMainWindow->MenuClick(QStringLiteral("progress"));
        gMainWindow->repaint();
    };
    double cpu = ThreadCpuMs();
    std::printf("first %.3f\n", TimeMs(show));
    std::printf("firstcpu %.3f\n", ThreadCpuMs() - cpu);
    gMainWindow->MenuClick(QStringLiteral("practice"));
    gMainWindow->repaint();
    cpu = ThreadCpuMs();
    std::printf("again %.3f\n", TimeMs(show));
    std::printf("againcpu %.3f\n", ThreadCpuMs() - cpu);
    // What the timed page showed: the points in its series, so a run on a folder without
    // plays is told apart from the real page.
    qint64 points = 0;
    if (const auto *chart = gMainWindow->findChild<VarnelChart *>()) {
        for (int i = 0; i < chart->Model().SeriesCount(); ++i)
            for (double y : chart->Model().Series(i)->YValues())
                points += y > plessa::MissingLimit;
    }
    std::printf("points %lld\n", points);
    if (const auto *chart = gMainWindow->findChild<VarnelChart *>())
        std::printf("plain %.3f\n", PlainChartMs(chart->Model(), chart->size()));
    // The chart as shown, for comparing pictures between builds.
    if (const auto *chart = gMainWindow->findChild<VarnelChart *>(); chart && qEnvironmentVariableIsSet("KELVARA_PROGRESS_SHOT"))
        chart->DisplayImage().save(qEnvironmentVariable("KELVARA_PROGRESS_SHOT"));
    std::fflush(stdout);
    _exit(0);
}

// Closes whatever box a game or the host opens, so a run never waits for a person.
void AnswerBoxes()
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != gMainWindow && w->isVisible() && w->isModal()) {
                std::fprintf(stderr, "closed a box: %s\n", qPrintable(w->windowTitle()));
                w->close();
            }
    });
    timer->start(50);
}

struct GameFigures {
    QString name;
    int level = 0;
    bench::Spread start, redraw, bare;
};

} // namespace

int main(int argc, char **argv)
{
    QString folder = QStringLiteral(KELVARA_APP_FOLDER);
    QString only;
    bool progress = false, prepare = false, progressOnly = false, atOnce = false;
    int seedYears = 0;
    int runs = 15;
    int samples = 200;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        if (a == "--progress")
            progress = true;
        else if (a == "--at-once")
            atOnce = true;
        else if (a == "--prepare")
            prepare = true;
        else if (a == "--progress-only")
            progressOnly = true;
        else if (a == "--seed" && i + 1 < argc)
            seedYears = std::max(1, atoi(argv[++i]));
        else if (a == "--folder" && i + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, atoi(argv[++i]));
        else if (a == "--samples" && i + 1 < argc)
            samples = std::max(1, atoi(argv[++i]));
        else if (a == "--only" && i + 1 < argc)
            only = QString::fromLocal8Bit(argv[++i]);
    }
    std::vector<char *> args{argv[0], nullptr};
    int count = 1;
    QApplication app(count, args.data());
    app.setQuitOnLastWindowClosed(false);
    if (progress)
        return ProgressChild(folder, atOnce);
    if (seedYears > 0)
        return SeedWorkouts(QDir(folder).filePath(QStringLiteral("Kelvara.db")), seedYears) > 0 ? 0 : 1;
    if (prepare) {
        if (!StartHost(folder))
            return 1;
        gMainWindow->SetAskBeforeClosing(false);
        std::fflush(stdout);
        _exit(0);
    }

    // The progress page: each sample a new process on a folder with the years seeded.
    if (only.isEmpty()) {
        for (const int years : {10, 20}) {
            // The host makes its database on the copy first, so the workouts' plays find
            // the games they refer to.
            const bench::FolderCopy copy(folder);
            if (!copy.Ok() || !bench::UseLargestSkin(copy.Path()))
                return 1;
            bench::RunChild(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--prepare"), QStringLiteral("--folder"), copy.Path()});
            const int plays = SeedWorkouts(QDir(copy.Path()).filePath(QStringLiteral("Kelvara.db")), years);
            if (plays == 0)
                return 1;
            std::vector<double> first, again, firstCpu, againCpu, plain, slices, atOnce, atOnceCpu;
            for (int i = 0; i < std::max(3, runs / 3); ++i) {
                const auto pressed = bench::RunChild(QCoreApplication::applicationFilePath(),
                                                     {QStringLiteral("--progress"), QStringLiteral("--at-once"),
                                                      QStringLiteral("--folder"), copy.Path()});
                if (!pressed.count(QStringLiteral("atonce")))
                    return 1;
                atOnce.push_back(pressed.at(QStringLiteral("atonce")));
                atOnceCpu.push_back(pressed.count(QStringLiteral("atoncecpu")) ? pressed.at(QStringLiteral("atoncecpu")) : 0);
                const auto out = bench::RunChild(QCoreApplication::applicationFilePath(),
                                                 {QStringLiteral("--progress"), QStringLiteral("--folder"), copy.Path()});
                if (!out.count(QStringLiteral("first")))
                    return 1;
                // Every seeded play is a point of the timed page (the categories' series).
                if (out.count(QStringLiteral("points")) == 0 || out.at(QStringLiteral("points")) < plays) {
                    std::fprintf(stderr, "the progress page showed %.0f of %d points\n",
                                 out.count(QStringLiteral("points")) ? out.at(QStringLiteral("points")) : 0.0, plays);
                    return 1;
                }
                first.push_back(out.at(QStringLiteral("first")));
                again.push_back(out.at(QStringLiteral("again")));
                firstCpu.push_back(out.count(QStringLiteral("firstcpu")) ? out.at(QStringLiteral("firstcpu")) : 0);
                againCpu.push_back(out.count(QStringLiteral("againcpu")) ? out.at(QStringLiteral("againcpu")) : 0);
                plain.push_back(out.count(QStringLiteral("plain")) ? out.at(QStringLiteral("plain")) : 0);
                slices.push_back(out.count(QStringLiteral("slice")) ? out.at(QStringLiteral("slice")) : 0);
            }
            const bench::Spread f = bench::SpreadOf(first), a = bench::SpreadOf(again);
            bench::Row(years == 10 ? "progress page first show, 10 years, new process"
                                   : "progress page first show, 20 years, new process",
                       QString::asprintf("%.1f ms (p99 %.1f; processor %.1f ms)", f.median, f.p99, bench::Median(firstCpu)),
                       QString::asprintf("plain QPainter chart of the same data %.1f ms", bench::Median(plain)),
                       years == 10 ? QStringLiteral("< 10 ms") : QStringLiteral("< 15 ms"));
            const bench::Spread o = bench::SpreadOf(atOnce);
            bench::Row(years == 10 ? "progress page pressed at once after choosing the player, 10 years"
                                   : "progress page pressed at once after choosing the player, 20 years",
                       QString::asprintf("%.1f ms (p99 %.1f; processor %.1f ms)", o.median, o.p99, bench::Median(atOnceCpu)),
                       QString::asprintf("plain QPainter chart of the same data %.1f ms", bench::Median(plain)),
                       years == 10 ? QStringLiteral("< 10 ms") : QStringLiteral("< 15 ms"));
            const bench::Spread sl = bench::SpreadOf(slices);
            bench::Row(years == 10 ? "progress page built ahead, longest pass of the event loop, 10 years"
                                   : "progress page built ahead, longest pass of the event loop, 20 years",
                       QString::asprintf("%.1f ms (worst %.1f)", sl.median, *std::max_element(slices.begin(), slices.end())),
                       QStringLiteral("-"), QStringLiteral("<= 16 ms"));
            bench::Row(years == 10 ? "progress page shown again, 10 years" : "progress page shown again, 20 years",
                       QString::asprintf("%.1f ms (p99 %.1f; processor %.1f ms)", a.median, a.p99, bench::Median(againCpu)),
                       QStringLiteral("-"),
                       QStringLiteral("< 5 ms"));
        }
    }

    if (progressOnly)
        return 0;

    // The games, in one host.
    const bench::FolderCopy copy(folder);
    if (!copy.Ok() || !bench::UseLargestSkin(copy.Path()) || !StartHost(copy.Path()))
        return 1;
    AnswerBoxes();
    gPlayer = gPlayers->Add();
    gPlayer->SetName(QStringLiteral("Bench"));
    gPlayer->Save();
    // The anchor: a plain widget of the game area's size, its background filled on each paint.
    QWidget bare;
    bare.setAutoFillBackground(true);
    bare.resize(AreaWidth, AreaHeight);
    bare.show();
    while (!bare.windowHandle() || !bare.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    QStringList names;
    for (const auto &game : *gGames)
        if (only.isEmpty() || game->Name() == only)
            names << game->Name();
    std::vector<GameFigures> figures;
    for (const QString &name : names) {
        const std::shared_ptr<CGame> game = gGames->GameByName(name);
        for (const int level : {1, int(game->Levels())}) {
            GameFigures f{name, level, {}, {}, {}};
            std::vector<double> start, redraw, anchor;
            // Each start is timed; the redraws come three after each start until there are
            // as many as starts.
            for (int r = 0; r < samples; ++r) {
                gMainWindow->MenuClick(QStringLiteral("practice"));
                gMainWindow->repaint();
                // The player's click comes from a running event loop. Without one the events
                // each page and start post (~9 KB) stay in Qt's queue for good, and around
                // them the heap ends up handing a start's memory back to the system and
                // faulting it in again: memory and start times grow with the samples.
                QCoreApplication::processEvents();
                bool ok = false;
                start.push_back(TimeMs([&] {
                    gMainWindow->StartGame(game, level, ok);
                    gMainWindow->repaint();
                }));
                QWidget *control = gMainWindow->GameControl();
                if (!ok || !control) {
                    std::fprintf(stderr, "%s did not start at level %d\n", qPrintable(name), level);
                    break;
                }
                if (r == 0 && (control->width() != AreaWidth || control->height() != AreaHeight))
                    std::fprintf(stderr, "%s: the area is %dx%d\n", qPrintable(name), control->width(), control->height());
                QCoreApplication::processEvents();
                for (int k = 0; k < 3 && int(redraw.size()) < samples; ++k) {
                    redraw.push_back(TimeMs([&] {
                        gMainWindow->SendGameMessage(QStringLiteral("changeskin"), QVariant(qint16(0)), QVariant(qint16(0)));
                        control->repaint();
                    }));
                    anchor.push_back(TimeMs([&] { bare.repaint(); }));
                }
                gMainWindow->Session().UnloadGame();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            f.start = bench::SpreadOf(start);
            f.redraw = bench::SpreadOf(redraw);
            f.bare = bench::SpreadOf(anchor);
            figures.push_back(f);
            if (game->Levels() == 1)
                break;
        }
    }
    std::printf("\n%-22s %5s %10s %10s %11s %11s %10s\n", "game", "level", "start med", "start p99", "redraw med",
                "redraw p99", "bare p99");
    const GameFigures *worstStart = nullptr, *worstRedraw = nullptr, *yarrik = nullptr;
    for (const GameFigures &f : figures) {
        std::printf("%-22s %5d %10.2f %10.2f %11.2f %11.2f %10.2f\n", qPrintable(f.name), f.level, f.start.median,
                    f.start.p99, f.redraw.median, f.redraw.p99, f.bare.p99);
        if (!worstStart || f.start.median > worstStart->start.median)
            worstStart = &f;
        if (!worstRedraw || f.redraw.p99 > worstRedraw->redraw.p99)
            worstRedraw = &f;
        if (f.name.contains(QStringLiteral("atching")) && (!yarrik || f.redraw.p99 > yarrik->redraw.p99))
            yarrik = &f;
    }
    std::printf("\n");
    if (yarrik)
        bench::Row("Matching pair full redraw (\"changeskin\" + repaint)",
                   QString::asprintf("p99 %.2f ms (median %.2f), level %d", yarrik->redraw.p99, yarrik->redraw.median, yarrik->level),
                   QString::asprintf("bare Qt %dx%d repaint p99 %.2f ms", AreaWidth, AreaHeight, yarrik->bare.p99),
                   QStringLiteral("p99 < 5 ms"));
    if (worstRedraw)
        bench::Row("slowest full redraw of any game", QString::asprintf("p99 %.2f ms: %s level %d", worstRedraw->redraw.p99,
                                                                      qPrintable(worstRedraw->name), worstRedraw->level),
                   QString::asprintf("bare Qt repaint p99 %.2f ms (%zu samples each)", worstRedraw->bare.p99, size_t(samples)),
                   QStringLiteral("p99 < 5 ms for every game"));
    if (worstStart)
        bench::Row("game \"start\" in the host (StartGame + first paint), slowest",
                   QString::asprintf("median %.2f ms: %s level %d (%d samples each)", worstStart->start.median,
                                     qPrintable(worstStart->name), worstStart->level, samples),
                   QStringLiteral("-"), QStringLiteral("< 10 ms median for every game"));
    gMainWindow->SetAskBeforeClosing(false);
    std::fflush(stdout);
    copy.Remove();
    _exit(0);
}
