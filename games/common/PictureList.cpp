/*
 * Keeps pictures in a map sorted by key. Load reads through the shared ReadPictureFile cache, and
 * Picture throws for a key that is not in the map.
 */
#include "PictureList.h"

#include "PictureFiles.h"

#include <core/Error.h>

namespace kgame {

void PictureList::Add(const QString &key, const QImage &picture)
{
    m_pictures.insert(key, picture);
}

bool PictureList::Load(const QString &key, const QString &path)
{
    if (path.isEmpty())
        return false;
    const QImage picture = ReadPictureFile(path);
    if (picture.isNull())
        return false;
    Add(key, picture);
    return true;
}

const QImage &PictureList::Picture(const QString &key) const
{
    const auto it = m_pictures.constFind(key);
    // The error carries number 35601 and source "PictureList". The returned reference is valid
    // only until the key is replaced or the list is cleared.
    if (it == m_pictures.constEnd())
        throw kel::Error(35601, QStringLiteral("PictureList"), QStringLiteral("Element not found: ") + key);
    return *it;
}

} // namespace kgame
