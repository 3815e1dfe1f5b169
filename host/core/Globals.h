#pragma once
// The framework object and what every page asks of it. The settings, presentation and data
// globals are declared by their own modules, the main window's by the program (app/).
#include <QString>

class CQuorraFramework;

// The one framework object, created at start-up and kept to the end.
extern CQuorraFramework *gFramework;

// Language text n as every host page asks for it (at most 255 characters); empty before the
// framework object exists.
QString LangText(int number);
// Plays one of the host's own sounds once.
void HostSound(const QString &name);
