#include "PictureFiles.h"

#include <core/FileRead.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace kgame {

namespace {

struct Decoded {
    QImage picture;
    qint64 size = -1;
    QDateTime modified;
};

// A game's pictures are small (cards, tiles, lamps): a few hundred kilobytes. Past this,
// the oldest go first, so a folder of large pictures cannot grow the process.
constexpr qsizetype MaxBytes = 4 * 1024 * 1024;

struct Kept {
    QMutex mutex;
    QHash<QString, Decoded> pictures;
    QList<QString> order; // oldest first
    qsizetype bytes = 0;

    void Drop(const QString &path)
    {
        const auto it = pictures.constFind(path);
        if (it == pictures.constEnd())
            return;
        bytes -= it->picture.sizeInBytes();
        pictures.erase(it);
        order.removeOne(path);
    }
};

Kept &KeptPictures()
{
    static Kept kept;
    return kept;
}

} // namespace

QImage ReadPictureFile(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    Kept &kept = KeptPictures();
    {
        QMutexLocker lock(&kept.mutex);
        const auto it = kept.pictures.constFind(path);
        if (it != kept.pictures.constEnd() && it->size == size && it->modified == modified && modified.isValid())
            return it->picture;
    }
    // Decoded from a file opened here: QImage(path) would open it itself, and the open of
    // a named pipe waits for a writer.
    QImage picture;
    QFile file(path);
    if (kel::OpenForReading(file))
        picture.load(&file, nullptr);
    QMutexLocker lock(&kept.mutex);
    kept.Drop(path);
    if (picture.isNull() || !modified.isValid() || picture.sizeInBytes() > MaxBytes)
        return picture;
    while (!kept.order.isEmpty() && kept.bytes + picture.sizeInBytes() > MaxBytes)
        kept.Drop(kept.order.constFirst());
    kept.pictures.insert(path, Decoded{picture, size, modified});
    kept.order.append(path);
    kept.bytes += picture.sizeInBytes();
    return picture;
}

} // namespace kgame
