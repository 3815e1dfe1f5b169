#pragma once
// The program's own globals: the main window, its title and the splash's clock.
#include <QString>

class frmQuorra;

// The main window; null until start-up creates it.
extern frmQuorra *gMainWindow;
// The program's title (language text 100), set when the main window is prepared.
extern QString gAppTitle;
// When the splash appeared, in seconds of the monotonic clock.
extern double gSplashStart;
