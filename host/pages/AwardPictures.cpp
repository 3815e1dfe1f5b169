/*
 * Draws the award symbols and a tick as small images in code. Each picture is painted anti-aliased
 * on a white canvas and passed through Keyed, which turns white and near-white pixels into the
 * magenta key colour. The symbols are 20 by 20 and the tick 30 by 31. Symbol picks a drawing by
 * enum value and gives an all-key blank for any other.
 */
#include "pages/AwardPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr QRgb kKey = 0xFFFF00FF; // magenta: never part of a symbol

QImage Blank(int w, int h)
{
    // Filled with key only, so the whole image counts as background.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kKey);
    return img;
}

// Anti-aliased edges would blend into the key colour and leave a pink fringe, so each
// symbol is drawn smooth on white and then every pixel that is white or nearly so becomes
// key: the faint edge pixels would show as a white halo on the yellow selected row.
QImage Keyed(const QImage &drawn)
{
    // Example: a pixel of 230, 220, 215 has every channel at or above 208 and becomes key; one of
    // 230, 180, 215 stays.
    constexpr int kNearWhite = 0xD0;
    QImage out = drawn.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        // RGB32 scan lines hold one QRgb per pixel, so each row is edited in place.
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (qRed(line[x]) >= kNearWhite && qGreen(line[x]) >= kNearWhite && qBlue(line[x]) >= kNearWhite)
                line[x] = kKey;
    }
    return out;
}

QImage Canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    // White is what Keyed removes, so any unpainted area ends up as key.
    img.fill(Qt::white);
    return img;
}

QPainterPath Star(QPointF c, double outer, double inner)
{
    QPainterPath p;
    for (int i = 0; i < 10; ++i) {
        // Odd points take the inner radius, giving ten points alternating tip and notch.
        const double r = i % 2 ? inner : outer;
        // Starts straight up and steps 36 degrees; example: i=0 is the top tip at -90 degrees, i=1
        // a notch at -54.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        // The first point opens the path, the rest extend it, and closeSubpath joins the tenth
        // back to the first.
        i ? p.lineTo(pt) : p.moveTo(pt);
    }
    p.closeSubpath();
    return p;
}

const QColor kGold(0xF2, 0xB8, 0x1C);
const QColor kGoldDark(0x9A, 0x6A, 0x00);

QImage DrawStar()
{
    QImage img = Canvas(20, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kGoldDark, 1.0));
    p.setBrush(QColor(0xFF, 0xD4, 0x2A));
    p.drawPath(Star(QPointF(10, 10.6), 9.2, 3.9));
    return Keyed(img);
}

QImage DrawMedal()
{
    QImage img = Canvas(20, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // ribbon
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2A, 0x5C, 0xC8));
    p.drawPolygon(QPolygonF({QPointF(4, 0), QPointF(9, 0), QPointF(11, 8), QPointF(7, 9)}));
    p.setBrush(QColor(0xD0, 0x2A, 0x2A));
    p.drawPolygon(QPolygonF({QPointF(11, 0), QPointF(16, 0), QPointF(13, 9), QPointF(9, 8)}));
    // disc
    p.setPen(QPen(kGoldDark, 1.0));
    p.setBrush(kGold);
    // Drawn after the ribbon so the disc covers the ribbon's lower ends.
    p.drawEllipse(QPointF(10, 13.2), 6.0, 6.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE0, 0x70));
    p.drawPath(Star(QPointF(10, 13.4), 3.6, 1.5));
    return Keyed(img);
}

QImage DrawTrophy()
{
    QImage img = Canvas(20, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kGoldDark, 1.0));
    p.setBrush(Qt::NoBrush);
    // handles
    p.drawArc(QRectF(1.5, 3, 6, 7), 90 * 16, 180 * 16);
    p.drawArc(QRectF(12.5, 3, 6, 7), -90 * 16, 180 * 16);
    // cup
    QPainterPath cup;
    cup.moveTo(4.5, 2);
    cup.lineTo(15.5, 2);
    // Two curves bring the sides down to a point at (10, 12.5), where the stem rect starts.
    cup.cubicTo(15.5, 9, 13, 12, 10, 12.5);
    cup.cubicTo(7, 12, 4.5, 9, 4.5, 2);
    cup.closeSubpath();
    p.setBrush(kGold);
    p.drawPath(cup);
    // stem and base
    p.drawRect(QRectF(9, 12.5, 2, 3));
    p.drawRoundedRect(QRectF(5.5, 15.5, 9, 3.5), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xEE, 0x99));
    // Drawn with no pen after the outlines, so the highlight sits on the cup's fill.
    p.drawRect(QRectF(6.5, 3.5, 1.6, 5));
    return Keyed(img);
}

QImage DrawCrown()
{
    QImage img = Canvas(20, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath crown;
    crown.moveTo(2, 16);
    crown.lineTo(1.5, 5);
    crown.lineTo(6, 10);
    crown.lineTo(10, 3);
    crown.lineTo(14, 10);
    crown.lineTo(18.5, 5);
    crown.lineTo(18, 16);
    crown.closeSubpath();
    p.setPen(QPen(kGoldDark, 1.0));
    p.setBrush(kGold);
    p.drawPath(crown);
    // Drawn after the crown so the band covers the crown's bottom edge at y 16.
    p.drawRect(QRectF(2, 15.5, 16, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD0, 0x20, 0x30));
    p.drawEllipse(QPointF(10, 12.5), 1.6, 1.6);
    p.setBrush(QColor(0x20, 0x60, 0xD0));
    p.drawEllipse(QPointF(5.5, 13.5), 1.2, 1.2);
    p.drawEllipse(QPointF(14.5, 13.5), 1.2, 1.2);
    return Keyed(img);
}

} // namespace

QImage AwardPictures::Tick()
{
    QImage img = Canvas(30, 31);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    tick.moveTo(3, 17);
    tick.lineTo(11, 26);
    tick.lineTo(27, 5);
    QPen pen(QColor(0x1E, 0x9E, 0x3A), 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.drawPath(tick);
    // Painting is ended before Keyed reads the image.
    p.end();
    return Keyed(img);
}

QImage AwardPictures::Symbol(AwardSymbols::Symbol symbol)
{
    // Each listed symbol returns its own drawing; any other value leaves the switch.
    switch (symbol) {
    case AwardSymbols::Crown:
        return DrawCrown();
    case AwardSymbols::Trophy:
        return DrawTrophy();
    case AwardSymbols::Medal:
        return DrawMedal();
    case AwardSymbols::Star:
        return DrawStar();
    }
    // An all-key image the same size as the symbols.
    return Blank(20, 20);
}
