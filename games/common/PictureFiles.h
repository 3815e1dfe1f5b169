#pragma once
// Picture files of a game's folder, decoded once per process: a game started again (or at
// another level) reads its cards, tiles and lamps without decoding them anew.
#include <QImage>
#include <QString>

namespace kgame {

// The picture in the file, as QImage(path) reads it; a null image when the path is empty,
// names no regular file (a named pipe, a device, a folder) or the file is not a picture.
// A file whose size or time changed since it was decoded is decoded again. The copies share
// the decoded pixels until one is drawn on.
QImage ReadPictureFile(const QString &path);

} // namespace kgame
