#pragma once
// A GIF decoder for the plain pictures skins are made of: one opaque image covering the
// whole picture, interlaced or not. It decodes straight to what is kept (one byte a pixel
// with the file's colour table, or 32 bits), with the pixels Qt's decoder gives.
#include <QByteArray>
#include <QImage>
#include <optional>

namespace presentation {

// The file's first picture in `format` (Format_Indexed8 or Format_RGB32), or nothing when
// the file is no GIF, is damaged, or uses what is left to Qt's decoder: a see-through
// colour, a first image smaller than the picture, an index past the colour table.
std::optional<QImage> DecodeSimpleGif(const QByteArray &file, QImage::Format format);

} // namespace presentation
