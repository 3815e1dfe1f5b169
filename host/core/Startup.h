#pragma once
// The program's start: the host's globals in their fixed order, the splash, the settings,
// the language library, the sounds, the skins, the data and the main window.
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

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Runs the start-up to the main window shown. holdSplash false leaves the splash's minimum
// time out (the start-up benchmark). Returns 0, or the exit code after a start-up failure
// has been reported.
int StartKelvara(bool holdSplash = true);
