// Measures the host's start-up: from process start (as the kernel records it) and from
// main() to the main window shown and painted, without the splash's minimum time.
// Run it several times and take the middle figure: each run is one cold start-up.
#include "com/Com.h"
#include "presentation/AppPath.h"
#include "app/Startup.h"
#include "app/frmQuorra.h"
#include "core/Globals.h"

#include <QApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Milliseconds since the process started, from /proc (10 ms resolution).
double SinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields[19].toDouble(); // field 22 of the whole line
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMs = boot.tv_sec * 1000.0 + boot.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char **argv)
{
    const auto mainStart = std::chrono::steady_clock::now();
    std::vector<char *> args(argv, argv + argc);
    int count = 1;
    QApplication app(count, args.data());
    app.setQuitOnLastWindowClosed(false);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KELVARA_APP_FOLDER);
    SetAppPath(folder);
    com::SetRegistryFolder(folder);
    if (StartKelvara(false) != 0)
        return 1;
    while (!gMainWindow || !gMainWindow->isVisible())
        QCoreApplication::processEvents();
    gMainWindow->repaint();
    QCoreApplication::processEvents();
    const double fromMain =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainStart).count();
    const double fromProcess = SinceProcessStart();
    std::printf("startup: %.1f ms from process start, %.1f ms from main()\n", fromProcess, fromMain);
    std::fflush(stdout);
    _exit(0); // the program's end is not part of the measurement
}
