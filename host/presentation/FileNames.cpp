/*
 * Tries the exact path first, then scans the folder's files (hidden and system ones included) for
 * a case-insensitive match, taking the first in listing order.
 */
#include "presentation/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace presentation {

QString FindFile(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(fileName);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &e : entries)
        if (e.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return exact;
}

} // namespace presentation
