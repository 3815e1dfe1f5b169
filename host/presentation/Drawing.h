#pragma once
// Drawing helpers of the pages: a blit that leaves one colour transparent, and a caption
// written into a picture box.
#include "gdi/Gdi.h"

#include <QFont>
#include <QString>

namespace gdi { class PictureSurface; }

// Copies width x height from the source at (srcX, srcY) to the destination at (x, y),
// leaving every source pixel of the key colour out, by a monochrome mask. Every context
// and bitmap it makes is freed before it returns.
void TransBlt(gdi::Hdc dest, int x, int y, int width, int height, gdi::Hdc src, int srcX,
              int srcY, gdi::ColorRef key);

// Writes one caption into the box in the font, vertically centred (from the top, 2 pixels
// down, with the word-break flag), in the current skin's menu colour when asked and a
// skin is current. `flags` are the text-drawing flags, passed on unchanged.
void DrawTextInPicture(const QFont &font, gdi::PictureSurface *box, const QString &text,
                       int left, unsigned flags, bool useSkinColour);
