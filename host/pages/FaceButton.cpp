#include "pages/FaceButton.h"

#include <QPainter>
#include <QPainterPath>

QFont HostFont(double points, bool bold)
{
    QFont font(QStringLiteral("Vennit"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

FaceButton::FaceButton(QWidget *parent) : QAbstractButton(parent)
{
    setFont(HostFont(9.75, true));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

namespace {

// Like the picture button, the face's top-left colour is its see-through colour.
QImage KeyedOut(const QImage &image)
{
    if (image.isNull())
        return image;
    QImage face = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = face.pixel(0, 0) | 0xff000000u;
    for (int y = 0; y < face.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x)
            if ((line[x] | 0xff000000u) == key)
                line[x] = 0;
    }
    return face;
}

} // namespace

void FaceButton::setPictureUp(const QImage &image)
{
    m_up = image;
    m_upFace = KeyedOut(image);
    update();
}

void FaceButton::setPictureDown(const QImage &image)
{
    m_down = image;
    m_downFace = KeyedOut(image);
    update();
}

void FaceButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool down = isDown();
    const QImage &face = (down && !m_downFace.isNull()) ? m_downFace : m_upFace;
    if (!face.isNull()) {
        p.drawImage(rect(), face);
    } else {
        // No skin yet: a plain rounded face so the button still reads as one.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, down ? QColor(0x9a, 0xb4, 0xd6) : QColor(0xf4, 0xf7, 0xfb));
        g.setColorAt(1, down ? QColor(0xc8, 0xd6, 0xea) : QColor(0xc6, 0xd3, 0xe6));
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        p.fillPath(path, g);
        p.setPen(QColor(0x5a, 0x6e, 0x8c));
        p.drawPath(path);
    }
    p.setPen(palette().color(QPalette::ButtonText));
    p.setFont(font());
    p.drawText(rect().translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, text());
}
