#pragma once
#include <QString>

// The program folder: the folder of the executable, where every file of the installation
// lives. Tests point it at a temporary copy of the installation folder.
QString AppPath();
void SetAppPath(const QString &folder);
