/*
 * Paints the host's built-in pictures in code: the plain 800 by 600 frame with its game area, and
 * the pause, minimise and close pictures. Canvas gives the small pictures a transparent
 * premultiplied background, while the frame is opaque RGB32. The fixed positions place the menu,
 * logo and minimise button on that plain frame.
 */
#include "core/HostArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace hostart {

namespace {
const QColor kDeep(0x16, 0x3a, 0x5f);
const QColor kTeal(0x1f, 0x7a, 0x8c);

QImage Canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}
} // namespace

QRect PlainGameArea() { return QRect(180, 50, 600, 530); }
QPoint PlainMenuPos() { return QPoint(18, 150); }
QPoint PlainLogoPos() { return QPoint(18, 26); }
QPoint PlainMinimizePos() { return QPoint(738, 12); }

QImage PlainFrame()
{
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 800, 600);
    bg.setColorAt(0, kDeep);
    bg.setColorAt(1, kTeal);
    p.fillRect(image.rect(), bg);
    // Soft circles in the corner give the frame some depth.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(255, 255, 255, 10 + i * 4));
        p.setPen(Qt::NoPen);
        // Radii run 260, 205, 150 and 95 while alpha rises 10, 14, 18 and 22, so the smaller
        // circles stack more white toward the centre at (90, 560).
        p.drawEllipse(QPointF(90, 560), 260 - i * 55, 260 - i * 55);
    }
    // The border is the game area grown by 4 pixels on each side: it starts at 176,46 and is 608
    // by 538.
    const QRect area = PlainGameArea().adjusted(-4, -4, 4, 4);
    QPainterPath frame;
    frame.addRoundedRect(area, 10, 10);
    p.fillPath(frame, QColor(0xf7, 0xf9, 0xfc));
    p.setPen(QPen(QColor(255, 255, 255, 140), 2));
    p.drawPath(frame);
    // The game area is filled after the border, so only a 4-pixel rounded rim of the border shows
    // around it.
    p.fillRect(PlainGameArea(), QColor(0xf2, 0xf5, 0xfa));
    return image;
}

QImage PausePicture()
{
    QImage image = Canvas(PauseSize, PauseSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(60, 50, 70);
    g.setColorAt(0, kTeal.lighter(130));
    g.setColorAt(1, kDeep);
    p.setBrush(g);
    p.setPen(QPen(Qt::white, 4));
    p.drawEllipse(QRectF(6, 6, 108, 108));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Two 14-by-52 bars at x 40 and 66 leave a 12-pixel gap centred on x 60, the middle of the
    // 120-pixel picture.
    p.drawRoundedRect(QRectF(40, 34, 14, 52), 4, 4);
    p.drawRoundedRect(QRectF(66, 34, 14, 52), 4, 4);
    return image;
}

QImage MinimizePicture()
{
    QImage image = Canvas(24, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 255, 60));
    p.setPen(QPen(Qt::white, 1.5));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.drawLine(QPointF(8, 15), QPointF(16, 15));
    return image;
}

QImage ClosePicture()
{
    QImage image = Canvas(24, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xd9, 0x4b, 0x3d));
    p.setPen(QPen(Qt::white, 1.5));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
    p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
    return image;
}

} // namespace hostart
