#pragma once
// A window in the shape of its frame picture: every pixel that differs from a key colour
// belongs to the window. cDIBSection is the 24-bit bottom-up pixel array the shape is
// read from.
#include "gdi/Gdi.h"

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <vector>

class QWidget;

class cDIBSection {
public:
    ~cDIBSection() { ClearUp(); }
    bool Create(int lWidth, int lHeight);
    // Makes the bitmap for the context (the context is not used here) and hands out its
    // handle.
    bool CreateDIB(gdi::Hdc lHDC, int lWidth, int lHeight, gdi::HBitmap &hDib);
    void CreateFromPicture(const QImage &picThis);
    // Copies from a context into the bitmap at (0, 0); a width or height below 0 means
    // the bitmap's own.
    void LoadPictureBlt(gdi::Hdc lHDC, int lSrcLeft, int lSrcTop, int lSrcWidth = -1,
                        int lSrcHeight = -1, std::uint32_t eRop = gdi::SRCCOPY);
    // Each row holds blue, green, red per pixel, padded to a multiple of 4 bytes.
    int BytesPerScanLine() const { return (m_width * 3 + 3) & ~3; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    gdi::Hdc hdc() const { return m_hdc; }
    // Row 0 in memory is the picture's bottom row.
    const std::uint8_t *DIBSectionBitsPtr();
    void ClearUp();

private:
    gdi::Hdc m_hdc = 0;
    gdi::HBitmap m_dib = 0;
    gdi::HBitmap m_old = 0;
    int m_width = 0, m_height = 0;
    std::vector<std::uint8_t> m_bits;
};

class Region {
public:
    // Key colour 1 means: the picture's bottom-left pixel.
    void ScanPicture(const QImage &picture, gdi::ColorRef transColor);
    // Moves the shape by the window's frame, so the picture's top-left pixel falls on
    // the top-left corner of the window's inner area. Only for windows with a frame.
    void OffsetHeader(QWidget *form);
    // Gives the window a copy of the shape. The toolkit's window shapes are measured from
    // the inner area, so the frame's shift is taken off again here.
    void ApplyRgn(QWidget *window) const;
    void ApplyRgn(std::intptr_t hWnd) const;
    const QRegion &region() const { return m_region; }

private:
    QRegion m_region; // in window coordinates, frame included
    QPoint m_offset;
};
