// Start-up and memory of the host beside a Qt window with a label and a bare Qt window, in
// interleaved rounds of fresh processes: from just before the program is started to its
// splash mapped and painted and to its main window mapped and painted (the splash's
// minimum time left out), and the peak resident memory of the idle main window half a
// second later.
//
//   startup_bench [--pairs N] [--folder <installation folder>]
//   startup_bench --child [--folder <installation folder>]   one start-up of the host
#include "BenchSupport.h"

#include "app/AppGlobals.h"
#include "app/Startup.h"
#include "app/frmQuorra.h"
#include "com/Com.h"
#include "presentation/AppPath.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>
#include <unistd.h>

namespace {

// Runs events until the window is mapped and has been painted on it.
void WaitMapped(QWidget *window)
{
    while (!window->isVisible() || !window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    QCoreApplication::processEvents();
}

// Runs events for ms, sleeping between them (an idle window, not a busy one).
void Idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int Child(const QString &folder)
{
    std::vector<char *> args{const_cast<char *>("Kelvara"), nullptr};
    int count = 1;
    QApplication app(count, args.data());
    app.setQuitOnLastWindowClosed(false);
    SetAppPath(folder);
    com::SetRegistryFolder(folder);
    if (StartKelvara(false) != 0)
        return 1;
    // Set when the splash has been painted on screen, on the same clock.
    std::printf("splash %.3f\n", gSplashStart * 1000.0);
    WaitMapped(gMainWindow);
    std::printf("mapped %.3f\n", bench::NowMs());
    std::printf("cpu %.3f\n", bench::ProcessCpuMs());
    Idle(500);
    std::printf("rss %.2f\n", bench::PeakRssMb());
    std::fflush(stdout);
    _exit(0); // the program's end is not part of the measurement
}

} // namespace

int main(int argc, char **argv)
{
    QString folder = QStringLiteral(KELVARA_APP_FOLDER);
    bool child = false;
    int pairs = 10;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        if (a == "--child")
            child = true;
        else if (a == "--folder" && i + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--pairs" && i + 1 < argc)
            pairs = std::max(1, atoi(argv[++i]));
    }
    if (child)
        return Child(folder);

    QCoreApplication app(argc, argv);
    // Each run starts from the same folder, never the installed one: nothing is written there.
    const bench::FolderCopy copy(folder);
    if (!copy.Ok() || !bench::UseLargestSkin(copy.Path())) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(folder));
        return 1;
    }
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QFileInfo(self).dir().filePath(QStringLiteral("bare_window_bench"));
    std::vector<double> hostMs, splashMs, labelMs, bareMs, hostRss, labelRss, bareRss, hostCpu, labelCpu;
    for (int i = 0; i < pairs; ++i) {
        // The order turns round, so no side always runs first.
        for (int side = 0; side < 3; ++side) {
            const int who = (side + i) % 3; // 0 host, 1 label window, 2 bare window
            double started = 0;
            const auto out = who == 0 ? bench::RunChild(self, {QStringLiteral("--child"), QStringLiteral("--folder"), copy.Path()}, &started)
                                      : bench::RunChild(bare, who == 1 ? QStringList{QStringLiteral("--label")} : QStringList{}, &started);
            if (!out.count(QStringLiteral("mapped")) || !out.count(QStringLiteral("rss")) || (who == 0 && !out.count(QStringLiteral("splash")))) {
                std::fprintf(stderr, "%s did not report\n", who == 0 ? "the host" : "the bare window");
                return 1;
            }
            const double mapped = out.at(QStringLiteral("mapped")) - started;
            const double rss = out.at(QStringLiteral("rss"));
            if (who == 0) {
                hostMs.push_back(mapped);
                splashMs.push_back(out.at(QStringLiteral("splash")) - started);
                hostRss.push_back(rss);
                hostCpu.push_back(out.count(QStringLiteral("cpu")) ? out.at(QStringLiteral("cpu")) : 0);
            } else {
                (who == 1 ? labelMs : bareMs).push_back(mapped);
                (who == 1 ? labelRss : bareRss).push_back(rss);
                if (who == 1)
                    labelCpu.push_back(out.count(QStringLiteral("cpu")) ? out.at(QStringLiteral("cpu")) : 0);
            }
        }
    }
    const double h = bench::Median(hostMs), s = bench::Median(splashMs), l = bench::Median(labelMs), b = bench::Median(bareMs);
    const double hr = bench::Median(hostRss), lr = bench::Median(labelRss), br = bench::Median(bareRss);
    bench::Row("exec to first window (splash) mapped", QString::asprintf("%.0f ms", s),
               QString::asprintf("Qt window with a label %.0f ms (%.2fx)", l, s / l), QStringLiteral("<= 1.2x the window with a label"));
    bench::Row("exec to main window mapped (splash hold skipped)", QString::asprintf("%.0f ms", h),
               QString::asprintf("Qt window with a label %.0f ms (%.2fx); bare QMainWindow %.0f ms (%.2fx)", l, h / l, b, h / b),
               QStringLiteral("<= 1.5x the window with a label"));
    const double hc = bench::Median(hostCpu), lc = bench::Median(labelCpu);
    bench::Row("processor time to main window mapped (all threads)", QString::asprintf("%.0f ms", hc),
               QString::asprintf("Qt window with a label %.0f ms (%.2fx)", lc, hc / lc), QStringLiteral("-"));
    bench::Row("peak RSS of the idle main window", QString::asprintf("%.1f MB", hr),
               QString::asprintf("Qt window with a label %.1f MB (%.2fx); bare Qt %.1f MB (%.2fx)", lr, hr / lr, br, hr / br),
               QStringLiteral("<= 1.4x the window with a label (<= 1.5x the bare window)"));
    return 0;
}
