#include "core/FileRead.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kel {

namespace {

QString NotAFile(const struct stat &st)
{
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("it is a folder, not a file");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("it is a named pipe, not a file");
    return QStringLiteral("it is a device, not a file");
}

} // namespace

int OpenDescriptorForReading(const QString &path, QString *why)
{
    const auto refuse = [&](const QString &reason) {
        if (why)
            *why = reason;
        return -1;
    };
    if (path.isEmpty())
        return refuse(QStringLiteral("no file was named"));
    const QByteArray name = QFile::encodeName(path);
    // Looked at before the open, so a device is never opened at all; looked at again once
    // open, since the name may have been given to something else in between.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(st.st_mode))
        return refuse(NotAFile(st));
    // Without O_NONBLOCK the open of a named pipe waits for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const QString reason = S_ISREG(st.st_mode) ? QString::fromLocal8Bit(std::strerror(errno)) : NotAFile(st);
        ::close(fd);
        return refuse(reason);
    }
    // A regular file never blocks; the flag goes so readers see the usual behaviour.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool OpenForReading(QFile &file, QString *why)
{
    if (file.isOpen())
        file.close();
    const int fd = OpenDescriptorForReading(file.fileName(), why);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (why)
            *why = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

std::optional<QByteArray> ReadFileUpTo(const QString &path, qint64 maxBytes)
{
    QFile f(path);
    if (!OpenForReading(f))
        return std::nullopt;
    const qint64 size = f.size();
    if (size > maxBytes)
        return std::nullopt;
    // A buffer of the file's size, not of the limit: every read of a small file would
    // otherwise take the whole limit. What it grew by since is read up to the limit.
    QByteArray data = f.read(size + 1);
    if (data.size() > size)
        data += f.read(maxBytes + 1 - data.size());
    if (data.size() > maxBytes)
        return std::nullopt;
    return data;
}

} // namespace kel
