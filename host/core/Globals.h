#pragma once
// The host globals of the start-up, the main window and the framework object. The settings,
// presentation and data globals are declared by their own modules.
#include <QString>

class CQuorraFramework;
class frmQuorra;

// The one framework object, created at start-up and kept to the end.
extern CQuorraFramework *gFramework;
// The main window; null until start-up creates it.
extern frmQuorra *gMainWindow;
// The program's title (language text 100), set when the main window is prepared.
extern QString gAppTitle;
// When the splash appeared, in seconds of the monotonic clock.
extern double gSplashStart;

// Language text n as every host page asks for it (at most 255 characters); empty before the
// framework object exists.
QString LangText(int number);
// Plays one of the host's own sounds once.
void HostSound(const QString &name);
