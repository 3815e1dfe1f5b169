// A 9x9 sudoku start as the host makes it, timed on the interface thread: the control
// created by name through the component layer, handed the framework, placed in a shown
// window, sent "start", until its board's first paint after the start. Two figures per
// start: the whole start, and the longest the interface waited in it (the longest gap
// between ticks of a 1 ms timer, the stretches before the first tick and after the last
// included). qqwing makes one puzzle between two starts, so the machine's load falls on
// both alike. The same two figures in the thread's own processor time tell the start's
// work from the time other programs of a busy machine took the processor away. Run it
// on a real display (Xvfb) from a Release build:
//
//   tavish_start_bench [--starts N] [--no-qqwing]
#include <com/Com.h>
#include "../../bench/Spread.h"
#include <kelvara/GameInterface.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class QuietFramework : public IQuorraFramework {
public:
    void SkinButton(QObject *, const QString &) override {}
    void SkinPicbox(QObject *, const QString &) override {}
    int MsgBox(const QString &, int, QWidget *, QString *, int) override { return 1; }
    void ShowError(const QString &, const QString &, QWidget *) override {}
    QVariant Message(const QString &cmd, const QVariant &, const QVariant &info2) override
    {
        // The installed settings: the chosen digit highlighted, pencilled digits clickable.
        if (cmd == QLatin1String("getsetting")) {
            const QString key = info2.toString();
            if (key == QLatin1String("HighlightSelectedNumber") || key == QLatin1String("ClickPencilledNumbers"))
                return QStringLiteral("True");
            if (key == QLatin1String("Language"))
                return QStringLiteral("0");
            return QString();
        }
        return {};
    }
    QString PlayerGameInfo(int) override { return {}; }
    void SetPlayerGameInfo(int, const QString &) override {}
    void DrawBackground(KelvaraHdc) override {}
    QImage GetPicture(const QString &) override { return {}; }
    QString Lang() override { return QStringLiteral("0"); }
    QString GetString(int) override { return {}; }
    QString GetSetting(const QString &, const QString &) override { return {}; }
    void SaveSetting(const QString &, const QString &, const QString &) override {}
    QString LangString(const QString &name) override { return name; }
    bool OnlineFlag() override { return false; }
};

// Notes when the watched widget has painted.
class PaintWatch : public QObject {
public:
    bool painted = false;
    double at = 0;
    QElapsedTimer *clock = nullptr;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !painted) {
            painted = true;
            at = clock->nsecsElapsed() / 1e6; // the paint itself runs after this filter
        }
        return false;
    }
};

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

using sudoku::bench::Spread;
using sudoku::bench::spreadOf;

bool qqwingOnce(double &ms)
{
    FILE *p = popen("qqwing --generate 1 --timer --one-line --symmetry rotate180 2>&1", "r");
    if (!p)
        return false;
    char line[512];
    bool found = false;
    while (std::fgets(line, sizeof line, p))
        if (std::sscanf(line, "Time: %lf milliseconds", &ms) == 1)
            found = true;
    return pclose(p) == 0 && found;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int starts = 200;
    bool useQqwing = true;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--starts") && i + 1 < argc)
            starts = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--no-qqwing"))
            useQqwing = false;
    }

    // The installation folder of this build, where the library is registered.
    com::SetRegistryFolder(QStringLiteral(KELVARA_APP_DIR));
    const QString library = QStringLiteral(KELVARA_APP_DIR "/libTavish.so");
    try {
        delete com::CreateObject(QStringLiteral("Tavish.GameArea"));
    } catch (...) {
        com::RegisterLibrary(library);
    }

    // The host's window and its game area, 716 x 646 as in the larger skin.
    QWidget window;
    window.resize(800, 700);
    QWidget picPrint(&window);
    picPrint.setGeometry(40, 20, 716, 646);
    window.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        app.processEvents(QEventLoop::AllEvents, 20);

    QuietFramework framework;
    QElapsedTimer clock;
    std::vector<double> totals, waits, cpuTotals, cpuWaits, qq;
    for (int i = -3; i < starts; ++i) { // three starts to warm up, not counted
        double last = 0, longest = 0, cpuStart = 0, cpuLast = 0, cpuLongest = 0;
        bool ticking = false;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!ticking)
                return;
            const double now = clock.nsecsElapsed() / 1e6;
            longest = std::max(longest, now - last);
            last = now;
            const double cpu = cpuMs();
            cpuLongest = std::max(cpuLongest, cpu - cpuLast);
            cpuLast = cpu;
        });
        tick.start();
        app.processEvents();
        clock.start();
        cpuStart = cpuLast = cpuMs();
        ticking = true;

        // The host's CreateGameControl, placing and "start".
        QObject *object = com::CreateObject(QStringLiteral("Tavish.GameArea"), &picPrint);
        auto *control = qobject_cast<QWidget *>(object);
        auto *area = qobject_cast<IGameArea *>(object);
        if (!control || !area) {
            std::fprintf(stderr, "Tavish.GameArea is no game area\n");
            return 1;
        }
        area->setQuorraFrameWork(&framework);
        control->setParent(&picPrint);
        control->lower();
        control->setGeometry(0, 0, 716, 646);
        control->show();
        PaintWatch watch;
        watch.clock = &clock;
        QWidget *board = control->findChild<QWidget *>(QStringLiteral("picDisplay"));
        QVariant level = 5, zero = 0;
        area->Message(QStringLiteral("start"), level, zero);
        board->installEventFilter(&watch); // the first paint after the start
        while (!watch.painted)
            app.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        const double end = clock.nsecsElapsed() / 1e6;
        const double cpuEnd = cpuMs();
        ticking = false;
        longest = std::max(longest, end - last);
        cpuLongest = std::max(cpuLongest, cpuEnd - cpuLast);
        tick.stop();
        board->removeEventFilter(&watch);

        QVariant none;
        area->Message(QStringLiteral("unload"), none, zero);
        delete control;
        app.processEvents();
        if (i < 0)
            continue;
        totals.push_back(end);
        waits.push_back(longest);
        cpuTotals.push_back(cpuEnd - cpuStart);
        cpuWaits.push_back(cpuLongest);
        double ms = 0;
        if (useQqwing) {
            if (!qqwingOnce(ms)) {
                std::printf("qqwing is not available; the benchmark script installs it.\n");
                return 1;
            }
            qq.push_back(ms);
        }
    }

    const Spread t = spreadOf(totals), w = spreadOf(waits), q = spreadOf(qq);
    const Spread ct = spreadOf(cpuTotals), cw = spreadOf(cpuWaits);
    std::printf("9x9 start in a shown window, %d starts (ms)\n", starts);
    std::printf("%-34s %9s %9s %9s\n", "", "median", "p99", "max");
    std::printf("%-34s %9.3f %9.3f %9.3f\n", "start to first complete paint", t.median, t.p99, t.max);
    std::printf("%-34s %9.3f %9.3f %9.3f\n", "longest interface wait", w.median, w.p99, w.max);
    std::printf("%-34s %9.3f %9.3f %9.3f\n", "  the same, processor time: start", ct.median, ct.p99, ct.max);
    std::printf("%-34s %9.3f %9.3f %9.3f\n", "  the same, processor time: wait", cw.median, cw.p99, cw.max);
    if (useQqwing)
        std::printf("%-34s %9.3f %9.3f %9.3f   (start / qqwing: %.2f)\n", "qqwing, one 9x9 puzzle", q.median, q.p99,
                    q.max, q.median > 0 ? t.median / q.median : 0.0);
    return 0;
}
