#pragma once
// The splash window and the clock that times how long it stays up.
#include <QWidget>

// Seconds of a clock that never jumps (no midnight wrap, no clock changes).
double MonotonicSeconds();

// How long Init keeps the splash up: a splash that has been up less than 4 seconds stays up
// 5 seconds in all; one up 4 seconds or longer goes at once. In milliseconds.
int SplashHoldMs(double splashStart, double now);

// The splash window: exactly its picture, centred on the screen.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    // Shows the splash and runs events until its picture has been painted on a mapped
    // window, at most maxMs: a window manager maps it a little later than show() returns.
    // True when the picture was painted in time.
    bool ShowPainted(int maxMs = 2000);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_picSplash = nullptr;
    bool m_painted = false;
    bool m_drawn = false; // painted at least once, mapped or not
};
