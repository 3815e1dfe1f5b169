#pragma once
// Drawing shared by the picture box and the label (internal to the library).
#include "gdi/Gdi.h"

#include <QImage>
#include <QRegion>

namespace pindle {

// Draws a caption with the context's font and text colour into `rect` of `image` using the
// text-drawing flags. Over pixels of the key colour (which will be holes) the smoothed
// edge of a letter is either the full text colour or left alone, so no fringe of the
// key colour shows round the letters.
void DrawCaption(QImage &image, gdi::Hdc dc, const QString &text, const QRect &rect,
                 unsigned format, gdi::ColorRef key);

// The same caption with its smoothed edges, alone on a see-through layer the size of `area`
// (the part of `rect` inside the image), for drawing over whatever shows through the holes.
QImage CaptionLayer(gdi::Hdc dc, const QString &text, const QRect &rect, const QRect &area, unsigned format);

// Where a caption layer has ink (any coverage), grown by `margin` pixels each way, placed
// with the layer's top left at `at`.
QRegion InkRegion(const QImage &layer, QPoint at, int margin);

// `image` with every pixel of the key colour made see-through.
QImage KeyedOut(const QImage &image, gdi::ColorRef key);

// The pixels of `image` that differ from `key`, as banded rectangles. Returns false when
// every pixel is the key colour; `holes` tells whether any pixel is.
bool OpaqueRegion(const QImage &image, gdi::ColorRef key, QRegion &region, bool &holes);

} // namespace pindle
