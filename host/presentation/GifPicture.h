#pragma once
// A GIF decoder for the plain pictures skins are made of: one opaque image covering the
// whole picture, interlaced or not. It decodes straight to what is kept (one byte a pixel
// with the file's colour table, or 32 bits), with the pixels Qt's decoder gives.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

namespace presentation {

// The file's first picture in `format` (Format_Indexed8 or Format_RGB32), or nothing when
// the file is no GIF, is damaged, is larger than PictureBytesAllowed, or uses what is left
// to Qt's decoder: a see-through colour, a first image smaller than the picture, an index
// past the colour table.
std::optional<QImage> DecodeSimpleGif(const QByteArray &file, QImage::Format format);

// True when the file is a GIF whose first image cannot be shown whole: the file ends before
// its last pixel, its compressed data ends first or holds a code that is not yet defined,
// or no image comes before the end. Qt's decoder would show such a picture with black rows
// or noise. False for a file that is no GIF.
bool GifDamaged(const QByteArray &file);

// The most memory a picture may take at 32 bits a pixel: what Qt's image reader allows
// (its allocation limit; none when that limit is switched off).
qint64 PictureBytesAllowed();
// Whether a picture of this size stays within PictureBytesAllowed.
bool PictureMemoryAllowed(QSize size);

} // namespace presentation
