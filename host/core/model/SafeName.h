#pragma once
// Names read from settings files that become part of a path or a library name.
#include <QString>

// True when the name stays inside its folder: no path separator or NUL, and not "." or "..".
bool IsSafeName(const QString &name);
// Throws kel::Error naming the game folder when the name is not safe.
void CheckSafeName(const QString &name, const QString &what, const QString &folder);
