// The anchors of the start-up benchmark: a bare Qt main window of the host window's size
// or, with --label, the same window showing a line of text (fonts loaded, text drawn),
// reporting when it is mapped and painted and its peak memory half a second later.
#include "BenchSupport.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>
#include <unistd.h>

int main(int argc, char **argv)
{
    const bool label = argc > 1 && QByteArray(argv[1]) == "--label";
    int count = 1;
    QApplication app(count, argv);
    QMainWindow window;
    if (label)
        window.setCentralWidget(new QLabel(QStringLiteral("Kelvara"), &window));
    window.resize(1000, 740);
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    QCoreApplication::processEvents();
    std::printf("mapped %.3f\n", bench::NowMs());
    std::printf("cpu %.3f\n", bench::ProcessCpuMs());
    // Idle half a second, sleeping between events as the host's child does.
    QEventLoop idle;
    QTimer::singleShot(500, &idle, &QEventLoop::quit);
    idle.exec();
    std::printf("rss %.2f\n", bench::PeakRssMb());
    std::fflush(stdout);
    _exit(0);
}
