#include "app/Splash.h"

#include "app/AppGlobals.h"
#include "presentation/resource/CResource.h"
#include "presentation/Settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>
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
    // Without the language library's picture the splash is empty.
    const QImage picture = gResource.LoadJPEG(1001);
    picSplash->setPixmap(QPixmap::fromImage(picture));
    picSplash->resize(picture.size());
    resize(picture.size());
    // The picture covers the window: filling it first would only be painted over.
    setAttribute(Qt::WA_OpaquePaintEvent, !picture.hasAlphaChannel());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
    gSplashStart = MonotonicSeconds();
}

void frmSplash::keyPressEvent(QKeyEvent *) {}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picSplash && event->type() == QEvent::Paint) {
        m_drawn = true;
        if (windowHandle() && windowHandle()->isExposed())
            m_painted = true;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmSplash::ShowPainted(int maxMs)
{
    show();
    // An empty splash has no picture to wait for.
    if (m_picSplash->size().isEmpty()) {
        QCoreApplication::processEvents();
        gSplashStart = MonotonicSeconds();
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    QTimer wake; // wakes the wait below when no window event comes
    wake.start(20);
    // A picture drawn before the window was mapped reaches the screen when it is mapped:
    // the mapping flushes what was drawn without painting it again.
    const auto shown = [this] { return m_painted || (m_drawn && windowHandle() && windowHandle()->isExposed()); };
    while (!shown() && waited.elapsed() < maxMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    m_painted = shown();
    // The painted picture reaches the screen with the next flush.
    QCoreApplication::processEvents();
    gSplashStart = MonotonicSeconds();
    return m_painted;
}
