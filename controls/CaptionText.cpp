/*
 * Draws caption text for the picture box and label, and turns pictures into see-through shapes.
 * DrawCaption renders the text on a transparent layer from CaptionLayer and merges it into the
 * picture one pixel at a time, treating key-coloured pixels apart. InkRegion widens a layer's
 * inked pixels and passes the result to OpaqueRegion, which turns every non-key pixel of a picture
 * into rectangles; KeyedOut makes key pixels transparent instead. Only the low 24 bits of a pixel
 * are compared with the key.
 */
#include "CaptionText.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace pindle {

void DrawCaption(QImage &image, gdi::Hdc dc, const QString &text, const QRect &rect,
                 unsigned format, gdi::ColorRef key)
{
    // Only the part of rect that lies on the image is drawn, and the layer is built at just that
    // size.
    const QRect area = rect.intersected(image.rect());
    if (area.isEmpty() || text.isEmpty())
        return;
    const QImage layer = CaptionLayer(dc, text, rect, area, format);

    const std::uint32_t keyPixel = gdi::ToPixel(key) & 0xFFFFFF;
    const std::uint32_t textPixel = gdi::ToPixel(gdi::FromQColor(gdi::ToQColor(gdi::GetTextColor(dc))));
    for (int y = 0; y < area.height(); ++y) {
        const auto *src = reinterpret_cast<const std::uint32_t *>(layer.constScanLine(y));
        // Image rows are written as 32-bit words, so image must be in a 32-bit pixel format.
        auto *dst = reinterpret_cast<std::uint32_t *>(image.scanLine(area.top() + y)) + area.left();
        for (int x = 0; x < area.width(); ++x) {
            const std::uint32_t s = src[x];
            const std::uint32_t a = s >> 24;
            if (a == 0)
                continue;
            const std::uint32_t d = dst[x];
            // The threshold is alpha 128: a key pixel under coverage 127 keeps the key colour and
            // stays a hole.
            if ((d & 0xFFFFFF) == keyPixel) {
                if (a >= 128)
                    dst[x] = textPixel;
                continue;
            }
            // Premultiplied source over the opaque destination.
            const std::uint32_t inv = 255 - a;
            auto ch = [&](int shift) {
                // Each channel is the source plus the destination scaled by the uncovered part;
                // e.g. alpha 128, source 64 and destination 200 give (64*255 + 200*127)/255 = 163.
                return ((((s >> shift) & 0xFF) * 255 + ((d >> shift) & 0xFF) * inv) / 255) & 0xFF;
            };
            dst[x] = 0xFF000000u | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    }
}

QImage CaptionLayer(gdi::Hdc dc, const QString &text, const QRect &rect, const QRect &area, unsigned format)
{
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const gdi::Hdc layerDc = gdi::CreateImageDC(&layer);
    gdi::SetFont(layerDc, gdi::GetFont(dc));
    gdi::SetTextColor(layerDc, gdi::GetTextColor(dc));
    // The layer covers only area, so rect is moved by area's top-left; a rect at (-10, 5) with
    // area at (0, 5) is drawn at (-10, 0), keeping each letter where it falls on the image.
    QRect local(rect.topLeft() - area.topLeft(), rect.size());
    gdi::DrawText(layerDc, text, local, format);
    gdi::DeleteDC(layerDc);
    return layer;
}

QRegion InkRegion(const QImage &layer, QPoint at, int margin)
{
    if (layer.isNull())
        return {};
    const int w = layer.width(), h = layer.height();
    const int gw = w + 2 * margin, gh = h + 2 * margin;
    // Ink grown sideways row by row, then downwards column by column.
    std::vector<std::uint8_t> wide(std::size_t(gw) * std::size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        const auto *src = reinterpret_cast<const std::uint32_t *>(layer.constScanLine(y));
        std::uint8_t *row = &wide[std::size_t(y) * std::size_t(gw)];
        for (int x = 0; x < w; ++x)
            if (src[x] >> 24)
                std::fill(row + x, row + x + 2 * margin + 1, std::uint8_t(1));
    }
    QImage grown(gw, gh, QImage::Format_RGB32);
    grown.fill(0xFF000000u);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *row = &wide[std::size_t(y) * std::size_t(gw)];
        for (int x = 0; x < gw; ++x)
            if (row[x])
                for (int dy = 0; dy <= 2 * margin; ++dy)
                    reinterpret_cast<std::uint32_t *>(grown.scanLine(y + dy))[x] = 0xFFFFFFFFu;
    }
    QRegion region;
    bool holes = false;
    // Black is the key, so the white cells form the region; a layer with no ink gives false and an
    // empty region.
    if (!OpaqueRegion(grown, 0x000000, region, holes))
        return {};
    // Grown coordinates start margin pixels left of and above the layer, hence the shift.
    return region.translated(at - QPoint(margin, margin));
}

QImage KeyedOut(const QImage &image, gdi::ColorRef key)
{
    const std::uint32_t keyPixel = gdi::ToPixel(key) & 0xFFFFFF;
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The size read once: QImage::width() is a call the loop cannot lift out by itself.
    const int w = out.width(), h = out.height();
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<std::uint32_t *>(out.scanLine(y));
        for (int x = 0; x < w; ++x)
            if ((line[x] & 0xFFFFFF) == keyPixel)
                line[x] = 0;
    }
    return out;
}

bool OpaqueRegion(const QImage &image, gdi::ColorRef key, QRegion &region, bool &holes)
{
    const std::uint32_t keyPixel = gdi::ToPixel(key) & 0xFFFFFF;
    const int w = image.width(), h = image.height();
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> runs, previous;
    std::size_t bandStart = 0;
    bool any = false;
    holes = false;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
        runs.clear();
        int x = 0;
        while (x < w) {
            while (x < w && (line[x] & 0xFFFFFF) == keyPixel)
                ++x, holes = true;
            const int start = x;
            while (x < w && (line[x] & 0xFFFFFF) != keyPixel)
                ++x;
            if (x > start)
                runs.emplace_back(start, x - start);
        }
        if (!runs.empty())
            any = true;
        // A row with the same runs as the one above extends that band downwards.
        if (y > 0 && runs == previous && !runs.empty()) {
            // Rectangles from bandStart on belong to the band begun on an earlier row; e.g. rows 0
            // and 1 that both have the single run (2, 3) give one rectangle at (2, 0), 3 wide and
            // 2 high.
            for (std::size_t i = bandStart; i < rects.size(); ++i)
                rects[i].setHeight(rects[i].height() + 1);
            continue;
        }
        // A row of only key pixels adds no rectangles, and since its empty runs become previous,
        // it ends the band.
        bandStart = rects.size();
        for (const auto &r : runs)
            rects.emplace_back(r.first, y, r.second, 1);
        previous = runs;
    }
    region = QRegion();
    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    return any;
}

} // namespace pindle
