#include "core/Folder.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kel {

namespace {
// Less room than this on the folder's disk counts as full: no save of the program fits.
constexpr unsigned long long kNearlyFull = 1024 * 1024;
} // namespace

QString WriteFailureReason(const QString &folder, int error)
{
    const QString shown = QDir::toNativeSeparators(QDir(folder).absolutePath());
    const QString full = QStringLiteral("the disk holding the folder \"%1\" is full").arg(shown);
    const QString locked =
        QStringLiteral("the folder \"%1\" cannot be written to (it is read-only, or this user may not change it)")
            .arg(shown);
    if (error == ENOSPC || error == EDQUOT)
        return full;
    if (error == EROFS || error == EACCES || error == EPERM)
        return locked;
    const QByteArray path = QFile::encodeName(folder);
    struct statvfs disk {};
    if (statvfs(path.constData(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY)
            return locked;
        if ((unsigned long long)disk.f_bavail * disk.f_frsize < kNearlyFull)
            return full;
    }
    if (access(path.constData(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        return locked;
    return QString();
}

bool ClaimFolder(const QString &folder)
{
    // The descriptors stay open until the process ends; the system drops their locks then.
    static QHash<QString, int> held;
    const QString key = QDir(folder).canonicalPath();
    if (key.isEmpty() || held.contains(key))
        return true;
    const int fd = open(QFile::encodeName(key).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        close(fd);
        return !taken;
    }
    held.insert(key, fd);
    return true;
}

} // namespace kel
