#include "core/FileRead.h"

#include <QFile>

namespace kel {

std::optional<QByteArray> ReadFileUpTo(const QString &path, qint64 maxBytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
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
