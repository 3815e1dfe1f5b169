#include "app/Startup.h"

#include "presentation/AppPath.h"
#include "core/ErrorSink.h"
#include "core/EventGuard.h"
#include "app/AppGlobals.h"
#include "core/Globals.h"
#include "core/HostArt.h"
#include "core/HostPresentation.h"
#include "app/HostServices.h"
#include "core/QuorraFramework.h"
#include "presentation/Settings.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "presentation/resource/CResource.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <chrono>

double MonotonicSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int SplashHoldMs(double splashStart, double now)
{
    if (now >= splashStart + 4)
        return 0;
    return int((splashStart - now + 5) * 1000 + 0.5);
}

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    auto *picSplash = new QLabel(this);
    m_picSplash = picSplash;
    picSplash->installEventFilter(this);
    QImage picture = gResource.LoadJPEG(1001);
    if (picture.isNull())
        picture = hostart::SplashPicture(LangText(100));
    picSplash->setPixmap(QPixmap::fromImage(picture));
    picSplash->adjustSize();
    resize(picSplash->size());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
    gSplashStart = MonotonicSeconds();
}

void frmSplash::keyPressEvent(QKeyEvent *) {}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picSplash && event->type() == QEvent::Paint && windowHandle() && windowHandle()->isExposed())
        m_painted = true;
    return QWidget::eventFilter(watched, event);
}

bool frmSplash::ShowPainted(int maxMs)
{
    show();
    QElapsedTimer waited;
    waited.start();
    QTimer wake; // wakes the wait below when no window event comes
    wake.start(20);
    while (!m_painted && waited.elapsed() < maxMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // The painted picture reaches the screen with the next flush.
    QCoreApplication::processEvents();
    gSplashStart = MonotonicSeconds();
    return m_painted;
}

namespace {

HostServices &Services()
{
    static HostServices services;
    return services;
}

void StartupFailure(int step, const QString &description)
{
    QMessageBox box(QMessageBox::NoIcon, LangText(100).isEmpty() ? QStringLiteral("Kelvara") : LangText(100),
                    QStringLiteral("Error starting program @%1\r\n%2").arg(step).arg(description),
                    QMessageBox::Ok);
    box.exec();
}

} // namespace

int StartKelvara(bool holdSplash)
{
    int step = 1;
    try {
        InitCommonCtls();
        step = 3; // gResource exists, unbound, from the start

        static CQuorraFramework framework(&Services());
        gFramework = &framework;
        const auto toErrorBox = [](const QString &message, const QString &detail) {
            gFramework->ShowError(message, detail);
        };
        SetErrorReporter(toErrorBox);
        kel::SetErrorBox(toErrorBox);
        step = 4;
        gSettingsFile = QDir(AppPath()).filePath(QStringLiteral("Settings.ini"));
        step = 5;
        ReadSettings();
        step = 6;
        gResource.SetLibraryFilePath(QDir(AppPath()).filePath(gLanguage + QStringLiteral(".dll")));
        step = 7;
        auto *splash = new frmSplash;
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->ShowPainted();
        step = 8;
        hostpres::StartSound(splash);
        step = 10;
        hostpres::LoadSkins();
        step = 12;
        LoadData();
        step = 13;
        auto *window = new frmQuorra;
        gMainWindow = window;
        PageLinks::SetMainWindow(window);
        window->Init(splash, holdSplash);
        return 0;
    } catch (...) {
        StartupFailure(step, kel::DescribeCurrentError());
        return 1;
    }
}
