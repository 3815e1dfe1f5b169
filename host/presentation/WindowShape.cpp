/*
 * Turns a frame picture into a window shape. cDIBSection owns a drawing context with a bitmap
 * selected into it, plus a copy of the pixels as 24-bit bottom-up rows; Create or
 * CreateFromPicture comes first, and ClearUp releases all of it. Region collects the runs of
 * pixels that differ from a key colour, OffsetHeader can move the result by a window's frame, and
 * ApplyRgn sets it as the window's mask.
 */
#include "presentation/WindowShape.h"

#include "msg/Window.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>

bool cDIBSection::Create(int lWidth, int lHeight)
{
    // Anything made by an earlier Create is released first, so the same object can be created
    // again.
    ClearUp();
    m_hdc = gdi::CreateCompatibleDC();
    if (!m_hdc)
        return false;
    gdi::HBitmap dib = 0;
    // On failure the new context is deleted and m_hdc reset, so ClearUp and the destructor skip
    // the release steps.
    if (!CreateDIB(m_hdc, lWidth, lHeight, dib)) {
        gdi::DeleteDC(m_hdc);
        m_hdc = 0;
        return false;
    }
    m_dib = dib;
    // The bitmap the context held before is kept in m_old, and ClearUp puts it back before the
    // bitmap is deleted.
    m_old = gdi::SelectObject(m_hdc, m_dib);
    return true;
}

bool cDIBSection::CreateDIB(gdi::Hdc, int lWidth, int lHeight, gdi::HBitmap &hDib)
{
    if (lWidth <= 0 || lHeight <= 0)
        return false;
    hDib = gdi::CreateBitmap(lWidth, lHeight);
    if (!hDib)
        return false;
    m_width = lWidth;
    m_height = lHeight;
    // The size is set first because BytesPerScanLine reads m_width, and every byte starts at 0,
    // padding included. Example: width 5 gives 15 bytes, rounded up to 16 per row, so a 5 by 2
    // bitmap holds 32 bytes.
    m_bits.assign(size_t(BytesPerScanLine()) * size_t(lHeight), 0);
    return true;
}

void cDIBSection::CreateFromPicture(const QImage &picThis)
{
    if (picThis.isNull() || !Create(picThis.width(), picThis.height()))
        return;
    const gdi::Hdc temp = gdi::CreateCompatibleDC();
    const gdi::HBitmap picture = gdi::CreateBitmapFromImage(picThis);
    const gdi::HBitmap old = gdi::SelectObject(temp, picture);
    LoadPictureBlt(temp, 0, 0, m_width, m_height, gdi::SRCCOPY);
    gdi::SelectObject(temp, old);
    gdi::DeleteObject(picture);
    gdi::DeleteDC(temp);
}

void cDIBSection::LoadPictureBlt(gdi::Hdc lHDC, int lSrcLeft, int lSrcTop, int lSrcWidth,
                                 int lSrcHeight, std::uint32_t eRop)
{
    if (!m_hdc)
        return;
    if (lSrcWidth < 0)
        lSrcWidth = m_width;
    if (lSrcHeight < 0)
        lSrcHeight = m_height;
    gdi::BitBlt(m_hdc, 0, 0, lSrcWidth, lSrcHeight, lHDC, lSrcLeft, lSrcTop, eRop);
    // The bytes follow the bitmap: rows bottom-up, blue, green, red.
    const QImage *img = gdi::BitmapImage(m_dib);
    const int stride = BytesPerScanLine();
    for (int y = 0; y < m_height; ++y) {
        // Memory row y takes picture row m_height - 1 - y, so the picture's bottom row comes
        // first.
        const auto *src = reinterpret_cast<const std::uint32_t *>(img->constScanLine(m_height - 1 - y));
        std::uint8_t *row = m_bits.data() + size_t(y) * size_t(stride);
        for (int x = 0; x < m_width; ++x) {
            // Blue is the lowest byte of a 32-bit pixel, then green, then red; the top byte is
            // dropped.
            row[3 * x] = std::uint8_t(src[x]);
            row[3 * x + 1] = std::uint8_t(src[x] >> 8);
            row[3 * x + 2] = std::uint8_t(src[x] >> 16);
        }
    }
}

const std::uint8_t *cDIBSection::DIBSectionBitsPtr() { return m_bits.empty() ? nullptr : m_bits.data(); }

void cDIBSection::ClearUp()
{
    if (m_hdc) {
        gdi::SelectObject(m_hdc, m_old);
        gdi::DeleteObject(m_dib);
        gdi::DeleteDC(m_hdc);
    }
    m_hdc = 0;
    m_dib = m_old = 0;
    m_width = m_height = 0;
    m_bits.clear();
}

void Region::ScanPicture(const QImage &picture, gdi::ColorRef transColor)
{
    m_region = QRegion();
    m_offset = QPoint();
    // The pixels as the 24-bit copy would hold them, read in place: no copy outlives the scan.
    // A palette picture is read through its table, one row at a time.
    const bool palette = picture.format() == QImage::Format_Indexed8;
    // A palette picture is kept as it is. Every other format becomes 32-bit pixels, so each row
    // can be read as words.
    const QImage rgb = palette ? picture : picture.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    if (rgb.isNull() || w <= 0 || h <= 0)
        return;
    const QList<QRgb> table = palette ? rgb.colorTable() : QList<QRgb>();
    std::array<std::uint32_t, 256> colours{};
    std::copy_n(table.constBegin(), std::min<qsizetype>(table.size(), 256), colours.begin());
    std::vector<std::uint32_t> row32(palette ? size_t(w) : 0);
    // For 32-bit pictures this returns the image's own row. For palette pictures it fills the
    // shared row32 buffer from the table, and the next call overwrites that buffer.
    const auto pixels = [&](int row) {
        if (!palette)
            return reinterpret_cast<const std::uint32_t *>(rgb.constScanLine(row));
        const uchar *line = rgb.constScanLine(row);
        for (int x = 0; x < w; ++x)
            row32[size_t(x)] = colours[line[x]];
        return static_cast<const std::uint32_t *>(row32.data());
    };
    // The top byte is masked off on both sides of every comparison, so alpha never decides what
    // counts as the key colour.
    std::uint32_t key = gdi::ToPixel(transColor) & 0xFFFFFFu;
    if (transColor == 1) // the bottom-left pixel
        key = pixels(h - 1)[0] & 0xFFFFFFu;
    // Each run of pixels becomes one rectangle; rows go top to bottom so the rectangles
    // come in the order a region is built from.
    std::vector<QRect> rects;
    for (int row = 0; row < h; ++row) {
        const std::uint32_t *line = pixels(row);
        int x = 0;
        while (x < w) {
            // Key pixels are skipped, then the run of other pixels after them is taken. Example:
            // the row K K X X K gives the rectangle at x 2, width 2, height 1.
            while (x < w && (line[x] & 0xFFFFFFu) == key)
                ++x;
            const int start = x;
            while (x < w && (line[x] & 0xFFFFFFu) != key)
                ++x;
            if (x > start)
                rects.emplace_back(start, row, x - start, 1);
        }
    }
    // A picture made only of the key colour leaves the region empty, and ApplyRgn then clears the
    // mask.
    if (!rects.empty())
        m_region.setRects(rects.data(), int(rects.size()));
}

void Region::OffsetHeader(QWidget *form)
{
    if (!form || (form->windowFlags() & Qt::FramelessWindowHint))
        return;
    const QRect outer = form->frameGeometry();
    // dx is half the width the frame adds, one side border. dy is the height the frame adds, less
    // that border. Example: a frame of 816 by 639 around an inner area of 800 by 600 gives dx 8
    // and dy 31.
    const double dx = std::nearbyint((outer.width() - form->width()) / 2.0);
    const double dy = std::nearbyint(outer.height() - form->height() - dx);
    m_region.translate(int(dx), int(dy));
    // Each shift is added to m_offset, so ApplyRgn can take all of it off again.
    m_offset += QPoint(int(dx), int(dy));
}

void Region::ApplyRgn(QWidget *window) const
{
    if (!window)
        return;
    if (m_region.isEmpty())
        window->clearMask();
    else
        window->setMask(m_region.translated(-m_offset));
    window->update();
}

void Region::ApplyRgn(std::intptr_t hWnd) const { ApplyRgn(msg::WidgetOf(hWnd)); }
