#include "core/Folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

Claim ClaimFile(const QString &path, int *error)
{
    // The descriptors stay open until the process ends; the system drops their locks then.
    // Closing one would also drop the record locks a database library holds on the file.
    static QHash<QString, int> held;
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString key = real.isEmpty() ? path : real;
    if (held.contains(key))
        return Claim::Taken;
    const int fd = open(QFile::encodeName(key).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = errno;
        return Claim::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        close(fd);
        if (why == EWOULDBLOCK)
            return Claim::HeldElsewhere;
        if (error)
            *error = why;
        return Claim::Failed;
    }
    held.insert(key, fd);
    return Claim::Taken;
}

} // namespace kel
