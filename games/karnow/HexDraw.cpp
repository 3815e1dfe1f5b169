/*
 * Draws the board into the board picture and builds the built-in spin mark. DrawBoard paints every
 * cell's hexagon first and only then the arrows, so an arrow on an edge between two hexagons is
 * not painted over by the later one. Every picture is copied with pure red left out, which is why
 * SpinPicture flattens its mark onto red.
 */
#include "HexDraw.h"

#include "Transparent.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <cmath>
#include <cstdlib>
#include <algorithm>

namespace karnow {

namespace {

constexpr gdi::ColorRef SeeThroughRed = gdi::Rgb(255, 0, 0);
constexpr int PictureSize = 32;

} // namespace

void DrawCell(gdi::Hdc board, const CHexCell &cell, gdi::Hdc spinPic)
{
    QImage *image = gdi::DCImage(board);
    if (!image)
        return;
    QPolygon outline;
    for (const Point &p : cell.Corners())
        outline << QPoint(p.x, p.y);
    {
        // Not smoothed: the board is copied with white as its see-through colour, and
        // blended edge pixels would show as a pale fringe.
        QPainter p(image);
        // A thinner outline on small hexagons, so their colour still shows.
        const auto &P = cell.Corners();
        // Corners 3 and 6 are opposite ends of the long axis in either layout. For example, a
        // hexagon of size 8 spans 16 pixels and gets a 2-pixel pen.
        const int across = std::max(std::abs(P[2].x - P[5].x), std::abs(P[2].y - P[5].y));
        p.setPen(QPen(Qt::black, across >= 16 ? 2 : 1));
        p.setBrush(gdi::ToQColor(cell.Content()->colour));
        p.drawPolygon(outline);
    }
    if (cell.Fixed() && spinPic) {
        const auto &P = cell.Corners();
        // This centres the 32-pixel mark between opposite corners 1 and 4. For example, corners at
        // x 10 and 26 differ by 16, so the mark starts at 10 + (16 − 32) / 2 = 2.
        const int x = P[0].x + int(std::nearbyint(((P[3].x - P[0].x) - PictureSize) / 2.0));
        const int y = P[0].y + int(std::nearbyint(((P[3].y - P[0].y) - PictureSize) / 2.0));
        kgame::TransparentBlt(board, spinPic, std::int16_t(x), std::int16_t(y), PictureSize, PictureSize, SeeThroughRed);
    }
}

void DrawArrows(gdi::Hdc board, const CHexGrid &grid, const std::array<gdi::Hdc, 6> &arrows)
{
    for (const CHexCell *cell : grid.Cells()) {
        if (!cell->TransferCell())
            continue;
        const gdi::Hdc arrow = arrows[std::size_t(cell->TransDir())];
        // The arrow picture is centred on the edge midpoint by moving it back half its 32 pixels.
        // An arrow slot left without a picture draws nothing.
        if (arrow)
            kgame::TransparentBlt(board, arrow, std::int16_t(cell->TransX() - 16), std::int16_t(cell->TransY() - 16),
                                  PictureSize, PictureSize, SeeThroughRed);
    }
}

void DrawBoard(gdi::Hdc board, const CHexGrid &grid, const BoardPictures &pictures)
{
    for (const CHexCell *cell : grid.Cells())
        DrawCell(board, *cell, pictures.spin);
    DrawArrows(board, grid, pictures.arrows);
}

QImage SpinPicture()
{
    QImage shape(PictureSize, PictureSize, QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        // Three quarters of a ring with an arrow head: "turn me".
        QPainterPath ring;
        const QRectF outer(4, 4, 24, 24), inner(9.5, 9.5, 13, 13);
        ring.arcMoveTo(outer, 90);
        ring.arcTo(outer, 90, 270);
        // The outer arc and the inner arc run back along the same 270 degrees, closing a band
        // three quarters of a ring long.
        ring.arcTo(inner, 0, -270);
        ring.closeSubpath();
        QPainterPath head;
        head.moveTo(15, 0.5);
        head.lineTo(23.5, 6.75);
        head.lineTo(15, 13);
        head.closeSubpath();
        p.setPen(QPen(QColor(24, 32, 56), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPath(ring.united(head));
    }
    // Flattened: a pixel at least half covered keeps its colour, the rest is see-through.
    QImage out(PictureSize, PictureSize, QImage::Format_RGB32);
    for (int y = 0; y < PictureSize; ++y)
        for (int x = 0; x < PictureSize; ++x) {
            const QColor c = QColor::fromRgba(shape.pixel(x, y));
            // Pixels under half covered become pure red, the colour TransparentBlt leaves out.
            out.setPixel(x, y, c.alphaF() < 0.5 ? qRgb(255, 0, 0) : qRgb(c.red(), c.green(), c.blue()));
        }
    return out;
}

} // namespace karnow
