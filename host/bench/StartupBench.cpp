// Start-up and memory of the host beside a bare Qt window, in interleaved pairs of fresh
// processes: from just before the program is started to its main window mapped and
// painted (the splash's minimum time left out), and the peak resident memory of the idle
// main window half a second later.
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
    WaitMapped(gMainWindow);
    std::printf("mapped %.3f\n", bench::NowMs());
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
    std::vector<double> hostMs, bareMs, hostRss, bareRss;
    for (int i = 0; i < pairs; ++i) {
        // The order alternates, so neither side always runs first.
        for (int side = 0; side < 2; ++side) {
            const bool host = (side + i) % 2 == 0;
            double started = 0;
            const auto out = host ? bench::RunChild(self, {QStringLiteral("--child"), QStringLiteral("--folder"), copy.Path()}, &started)
                                  : bench::RunChild(bare, {}, &started);
            if (!out.count(QStringLiteral("mapped")) || !out.count(QStringLiteral("rss"))) {
                std::fprintf(stderr, "%s did not report\n", host ? "the host" : "the bare window");
                return 1;
            }
            (host ? hostMs : bareMs).push_back(out.at(QStringLiteral("mapped")) - started);
            (host ? hostRss : bareRss).push_back(out.at(QStringLiteral("rss")));
        }
    }
    const double h = bench::Median(hostMs), b = bench::Median(bareMs);
    const double hr = bench::Median(hostRss), br = bench::Median(bareRss);
    bench::Row("exec to main window mapped (splash hold skipped)", QString::asprintf("%.0f ms", h),
               QString::asprintf("bare QMainWindow %.0f ms (%.2fx)", b, h / b), QStringLiteral("<= 1.5x the bare window"));
    bench::Row("peak RSS of the idle main window", QString::asprintf("%.1f MB", hr),
               QString::asprintf("bare Qt %.1f MB (%.2fx)", br, hr / br), QStringLiteral("<= 1.5x"));
    return 0;
}
