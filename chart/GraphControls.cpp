/*
 * Paints the navigation strip's face once, at construction, into an image that every paint event
 * copies unchanged. The face holds six buttons in 25-pixel slots, each a rounded gradient box with
 * a dark glyph. A press is turned into a button index from its x position alone and emitted as
 * ButtonClick.
 */
#include "GraphControls.h"

#include "core/Numbers.h"
#include "ChartMath.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

QImage PaintFace()
{
    QImage face(GraphControls::FaceWidth, GraphControls::FaceHeight, QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink(52, 64, 84);
    for (int i = 0; i < 6; ++i) {
        // Each box is 24 by 23 inside its slot. The half-pixel offset puts the 1-pixel antialiased
        // border on whole pixels.
        const QRectF b(i * 25 + 0.5, 0.5, 24, 23);
        QLinearGradient g(b.topLeft(), b.bottomLeft());
        g.setColorAt(0, QColor(252, 252, 252));
        g.setColorAt(1, QColor(214, 220, 230));
        p.setPen(QPen(QColor(128, 138, 156), 1));
        p.setBrush(g);
        p.drawRoundedRect(b, 3, 3);
        const double cx = i * 25 + 12.5, cy = 12;
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The tip sits at tipX and the base 6 pixels behind it: dir -1 points left (base at tipX +
        // 6), dir +1 points right.
        auto triangle = [&](double tipX, double dir) {
            const QPointF pts[3] = {{tipX, cy}, {tipX - dir * 6, cy - 5}, {tipX - dir * 6, cy + 5}};
            p.drawPolygon(pts, 3);
        };
        switch (i) {
        // Bar and left triangle, left triangle, right triangle, right triangle and bar, plus, then
        // minus, in slot order.
        case 0: p.drawRect(QRectF(cx - 5, cy - 5, 2, 10)); triangle(cx - 3, -1); break;
        case 1: triangle(cx - 3, -1); break;
        case 2: triangle(cx + 3, 1); break;
        case 3: triangle(cx + 3, 1); p.drawRect(QRectF(cx + 3, cy - 5, 2, 10)); break;
        case 4: p.drawRect(QRectF(cx - 5, cy - 1, 10, 2)); p.drawRect(QRectF(cx - 1, cy - 5, 2, 10)); break;
        default: p.drawRect(QRectF(cx - 5, cy - 1, 10, 2)); break;
        }
    }
    return face;
}

} // namespace

GraphControls::GraphControls(QWidget *parent) : QWidget(parent), m_face(PaintFace())
{
    setFixedSize(FaceWidth, FaceHeight);
    setCursor(Qt::PointingHandCursor);
}

int GraphControls::IndexAt(double x)
{
    // The position is rounded half to even, then divided by the slot width: x = 24.5 rounds to 24
    // and gives 0, x = 25.5 rounds to 26 and gives 1.
    return int(kel::RoundHalfEven(x)) / ButtonWidth;
}

void GraphControls::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, m_face);
}

void GraphControls::mousePressEvent(QMouseEvent *event)
{
    emit ButtonClick(IndexAt(event->position().x()));
}
