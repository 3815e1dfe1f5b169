/*
 * Returns the folder set by SetAppPath, or the executable's folder while none is set; setting an
 * empty folder restores the default.
 */
#include "presentation/AppPath.h"

#include <QCoreApplication>

namespace {
QString &overridePath()
{
    static QString path;
    return path;
}
} // namespace

QString AppPath()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QCoreApplication::applicationDirPath();
}

void SetAppPath(const QString &folder)
{
    overridePath() = folder;
}
