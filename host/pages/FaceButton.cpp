/*
 * A text button that paints a skin picture as its face and swaps to the pressed picture while it
 * is held down. Before any skin arrives it draws a rounded gradient instead. The caption is
 * painted last, so it sits on top of whichever face is drawn. HostFont gives every host page the
 * same font family at a chosen size.
 */
#include "pages/FaceButton.h"

#include "pages/PageLinks.h"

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

void FaceButton::setPictureUp(const QImage &image)
{
    m_up = image;
    // The keyed-out copy is made once, when the picture is set, so each paint draws it without
    // cutting the colour out again.
    m_upFace = PageLinks::KeyedOut(image);
    update();
}

void FaceButton::setPictureDown(const QImage &image)
{
    m_down = image;
    m_downFace = PageLinks::KeyedOut(image);
    update();
}

void FaceButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool down = isDown();
    // A pressed button that has no down picture keeps its up face, so only the caption shift shows
    // the press.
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
    // While the button is pressed, the caption moves one pixel right and one pixel down.
    p.drawText(rect().translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, text());
}
