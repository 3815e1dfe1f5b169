#pragma once
// Pictures looked up by key, loaded from the game's files: the card faces and backs of the
// pairs game, the lit and unlit lamps of the follow-the-lights game.
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kgame {

class PictureList {
public:
    // Adds or replaces the picture of a key.
    void Add(const QString &key, const QImage &picture);
    // Loads the picture file at `path` under `key`; false (and the list unchanged) when the
    // path is empty or the file is not a picture.
    bool Load(const QString &key, const QString &path);

    bool Contains(const QString &key) const { return m_pictures.contains(key); }
    // The picture of a key; a key not in the list is an error to the caller, as a missing
    // picture makes the game unplayable.
    const QImage &Picture(const QString &key) const;
    int Count() const { return int(m_pictures.size()); }
    QStringList Keys() const { return m_pictures.keys(); }
    void Clear() { m_pictures.clear(); }

private:
    QMap<QString, QImage> m_pictures;
};

} // namespace kgame
