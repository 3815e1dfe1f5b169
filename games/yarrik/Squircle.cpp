#include "Squircle.h"

#include <LineGS.h>
#include <gdi/Gdi.h>

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <cstring>

namespace yarrik {

namespace {

constexpr Colour SelectionBlue = 0xFF0000; // 0x00BBGGRR

int ToPixel(double v)
{
    return int(std::nearbyint(v));
}

// Whether `kept` (a copy of `area` of `image`, as QImage::copy makes it) still holds the
// pixels there, compared in place rather than through a new copy.
bool SamePixels(const QImage &image, const QRect &area, const QImage &kept)
{
    if (kept.isNull() || kept.size() != area.size() || kept.format() != image.format() || image.depth() != 32 ||
        !image.rect().contains(area))
        return !kept.isNull() && image.copy(area) == kept;
    for (int y = 0; y < area.height(); ++y)
        if (std::memcmp(image.constScanLine(area.top() + y) + std::size_t(area.left()) * 4, kept.constScanLine(y),
                        std::size_t(area.width()) * 4) != 0)
            return false;
    return true;
}

} // namespace

Squircle::Squircle(LineGS &lineGS, QWidget *parent)
    : gdi::PictureSurface(parent), m_lineGS(lineGS), m_colours{0x0000FF, 0xFFFF00, 0x00FFFF}
{
    scale().setMode(gdi::ScalePixels);
    // Not drawn here at the default size: the game area places and draws every squircle it
    // makes before showing it.
}

void Squircle::SetColours(Colour outer, Colour square, Colour inner)
{
    m_colours = {outer, square, inner};
}

void Squircle::Draw()
{
    if (m_drawBusy || width() < 1 || height() < 1)
        return;
    m_drawBusy = true;
    // The game background under the squircle, so the shapes stand on it.
    const gdi::Hdc parent = gdi::HdcOfWidget(parentWidget());
    // What the last drawing left is still right when nothing it drew from has changed (a
    // change of skin to the same pictures, a layout that kept the places): keep it.
    const QImage *parentImage = parent ? gdi::DCImage(parent) : nullptr;
    const DrawnWith with{size(), m_colours.outer, m_colours.square, m_colours.inner, m_selected};
    if (parentImage && with == m_drawnWith && SamePixels(*parentImage, geometry(), m_drawnOver)) {
        update();
        m_drawBusy = false;
        return;
    }
    m_drawnWith = with;
    m_drawnOver = parentImage ? parentImage->copy(geometry()) : QImage();
    if (parent)
        gdi::BitBlt(hdc(), 0, 0, width(), height(), parent, x(), y(), gdi::SRCCOPY);
    else
        Cls();

    const int cx = ToPixel(width() / 2.0), cy = ToPixel(height() / 2.0);
    const int r = std::min(cx - 5, cy - 5);
    if (r > 0) {
        if (m_selected) {
            QPainter p(&image());
            p.setPen(QPen(gdi::ToQColor(SelectionBlue), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(cx - r - 3, cy - r - 3, 2 * r + 6, 2 * r + 6));
        }
        DrawSmoothEllipse(cx, cy, r, r, m_colours.outer);
        const int s = ToPixel(std::sqrt(r * r / 2.0));
        {
            QPainter p(&image());
            p.fillRect(QRect(cx - s, cy - s, 2 * s + 1, 2 * s + 1), gdi::ToQColor(m_colours.square));
        }
        DrawSmoothEllipse(cx, cy, s, s, m_colours.inner);
    }
    update();
    m_drawBusy = false;
}

void Squircle::DrawSmoothEllipse(int x, int y, int rx, int ry, Colour colour)
{
    // The anti-aliased rim into a copy of the pixels, then the plain ellipse over its
    // inside. No flood fill: writing the copy back would cover it at once.
    m_lineGS.DIB(hdc(), 0, width(), height());
    m_lineGS.CircleDIB(x, y, rx, ry, colour, LineGS::Thick, false);
    m_lineGS.Array2Pic();
    QPainter p(&image());
    p.setPen(Qt::NoPen);
    p.setBrush(gdi::ToQColor(colour));
    // Pixels x - rx to x + rx, as the rim's solid pixels lie; its blended pixels outside stay.
    p.drawEllipse(QPointF(x + 0.5, y + 0.5), rx, ry);
}

void Squircle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void Squircle::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a quick double click is a click of its own.
    mousePressEvent(event);
}

void Squircle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (!rect().contains(event->position().toPoint()))
        return;
    m_selected = !m_selected;
    Draw();
    emit Click(m_selected);
}

void Squircle::resizeEvent(QResizeEvent *event)
{
    gdi::PictureSurface::resizeEvent(event);
    Draw();
}

} // namespace yarrik
