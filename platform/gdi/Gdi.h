#pragma once
// A small drawing layer with the shape of the platform's device-context interface: memory
// device contexts, bitmaps (colour and monochrome), blits with raster operations, pixels
// and text in a rectangle. Colours are colour numbers 0x00BBGGRR (red in the lowest byte).
//
// Handles are entries of a handle table (kind, slot and generation), kept once in the
// process by the platform library, so a handle made by one library works in every other.
// A zero handle is "none" (calls fail quietly, as on the platform); any other handle that
// names no live object of the right kind (deleted, forged, a bitmap given for a context)
// throws kel::Error, and is never read through.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

namespace gdi {

using Hdc = std::intptr_t;     // the same type as KelvaraHdc
using HBitmap = std::intptr_t;
using ColorRef = std::uint32_t;

constexpr ColorRef Rgb(int r, int g, int b)
{
    return ColorRef(r & 0xFF) | (ColorRef(g & 0xFF) << 8) | (ColorRef(b & 0xFF) << 16);
}
// The one conversion between colour numbers and QColor. Numbers with the high bit set
// (0x800000NN) name system colours and are resolved through the application palette.
QColor ToQColor(ColorRef colour);
ColorRef FromQColor(const QColor &colour);
// Image pixel (0xAARRGGBB) to colour number and back.
constexpr ColorRef FromPixel(std::uint32_t argb)
{
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}
constexpr std::uint32_t ToPixel(ColorRef c)
{
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Raster operations, with the platform's values.
enum RasterOp : std::uint32_t {
    SRCCOPY = 0x00CC0020,
    SRCPAINT = 0x00EE0086,   // D | S
    SRCAND = 0x008800C6,     // D & S
    SRCINVERT = 0x00660046,  // D ^ S
    SRCERASE = 0x00440328,   // S & ~D
    NOTSRCCOPY = 0x00330008, // ~S
    NOTSRCERASE = 0x001100A6, // ~(D | S)
    MERGEPAINT = 0x00BB0226, // D | ~S
    DSTINVERT = 0x00550009,  // ~D
    BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
};

// Text-drawing flags of the formatted-text call.
enum TextFlags : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
};

// --- bitmaps -----------------------------------------------------------------------------
// A colour bitmap of the given size (black), or a monochrome one with bitsPerPixel 1.
HBitmap CreateBitmap(int width, int height, int bitsPerPixel = 32);
HBitmap CreateCompatibleBitmap(Hdc hdc, int width, int height);
HBitmap CreateBitmapFromImage(const QImage &image);
bool DeleteObject(HBitmap bitmap);
// The bitmap's pixels (Format_RGB32; a monochrome bitmap holds only black and white).
QImage *BitmapImage(HBitmap bitmap);

// --- device contexts ---------------------------------------------------------------------
// A memory device context; it starts with a 1 x 1 monochrome bitmap selected, as on the
// platform. The argument is ignored (every context here is compatible with every other).
Hdc CreateCompatibleDC(Hdc hdc = 0);
bool DeleteDC(Hdc hdc);
// A device context drawing onto an image someone else owns (a window's persistent
// picture). `owner`, when given, is asked to repaint after each drawing call.
Hdc CreateImageDC(QImage *target, QObject *owner = nullptr);
// Points an image context at another image (after the owner reallocated it).
void RetargetImageDC(Hdc hdc, QImage *target);
// Selects a bitmap into a memory context and returns the one it held (0 on failure).
HBitmap SelectObject(Hdc hdc, HBitmap bitmap);
// True for a live context; never throws.
bool IsValidDC(Hdc hdc);
// The pixels a context draws on, or null.
QImage *DCImage(Hdc hdc);

ColorRef SetBkColor(Hdc hdc, ColorRef colour);
ColorRef GetBkColor(Hdc hdc);
ColorRef SetTextColor(Hdc hdc, ColorRef colour);
ColorRef GetTextColor(Hdc hdc);
void SetFont(Hdc hdc, const QFont &font);
QFont GetFont(Hdc hdc);
// The context's brush, a solid colour; a new context's is white, as the platform's default
// brush. The setter returns the colour before.
ColorRef SetDCBrushColor(Hdc hdc, ColorRef colour);
ColorRef GetDCBrushColor(Hdc hdc);

// Copies a rectangle with a raster operation. Colour to monochrome: a source pixel equal
// to the source context's background colour becomes white (set), any other black.
// Monochrome to colour: white takes the destination's background colour, black its text
// colour. The rectangle is clipped to both bitmaps. False for an invalid context.
bool BitBlt(Hdc dest, int x, int y, int width, int height, Hdc src, int srcX, int srcY,
            std::uint32_t rop);
// Copies a rectangle leaving every source pixel of the key colour out, with a monochrome
// mask and a work bitmap (the classic mask technique). Nothing for an empty rectangle.
void MaskedBlt(Hdc dest, int x, int y, int width, int height, Hdc src, int srcX, int srcY,
               ColorRef key);
// The same through the seven blits one by one, whatever the contexts hold (MaskedBlt takes
// a one-pass path for two colour pictures and gives the same pixels).
void MaskedBltInSteps(Hdc dest, int x, int y, int width, int height, Hdc src, int srcX, int srcY,
                      ColorRef key);
// Draws a picture onto a context at (x, y) scaled to width x height.
bool DrawImage(Hdc dest, int x, int y, int width, int height, const QImage &image);
// Fills a rectangle with a colour.
bool FillRect(Hdc dest, const QRect &rect, ColorRef colour);

ColorRef GetPixel(Hdc hdc, int x, int y); // 0xFFFFFFFF outside the bitmap (CLR_INVALID)
ColorRef SetPixel(Hdc hdc, int x, int y, ColorRef colour);

// Draws text in the context's font and text colour, without a background box, in `rect`
// with the flags above; returns the height of the text drawn. With DT_CALCRECT nothing is
// drawn and `rect` receives the size the text needs.
int DrawText(Hdc hdc, const QString &text, QRect &rect, unsigned flags);
// Size of a text in the context's font, in pixels (lines split at "\n").
QSizeF TextExtent(const QFont &font, const QString &text);

// Objects (contexts and bitmaps) alive in the process; for leak checks.
int LiveObjectCount();

} // namespace gdi
