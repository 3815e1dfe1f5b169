/*
 * Keeps a window's drawing in an RGB32 picture (m_image) that persists between repaints. An image
 * device context points at the picture, so every drawing call through it lands in the picture, and
 * paintEvent copies the damaged rectangle of it to the screen. Grow enlarges the picture whenever
 * the window is larger, but never shrinks it. The context's handle is stored on the widget as a
 * dynamic property, so HdcOfWidget can find it from any widget pointer.
 */
#include "gdi/PictureSurface.h"

#include <QPainter>
#include <QPaintEvent>
#include <QVariant>

namespace gdi {

namespace {
// Kept as a dynamic property so that every library sees it.
constexpr const char *kHdcProperty = "kelvara_hdc";
}

PictureSurface::PictureSurface(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Size 0 is possible before the first resize, so each side is at least 1 pixel and the picture
    // is never empty.
    m_image = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    m_image.fill(ToPixel(m_backColor));
    m_hdc = CreateImageDC(&m_image, this);
    SetWidgetHdc(this, m_hdc);
}

PictureSurface::~PictureSurface()
{
    // The property is cleared before the handle is deleted, so HdcOfWidget never returns a dead
    // handle, which drawing calls would reject with kel::Error.
    SetWidgetHdc(this, 0);
    DeleteDC(m_hdc);
}

void PictureSurface::Cls()
{
    // Growing first makes the fill cover the window's current size, not a smaller old picture.
    Grow();
    m_image.fill(ToPixel(m_backColor));
    update();
}

void PictureSurface::setBackColor(ColorRef colour)
{
    m_backColor = colour;
    Cls();
}

void PictureSurface::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.drawImage(event->rect().topLeft(), m_image, event->rect());
}

QImage &PictureSurface::image()
{
    Grow();
    return m_image;
}

void PictureSurface::resizeEvent(QResizeEvent *) { Grow(); }

void PictureSurface::Grow() const
{
    if (width() <= m_image.width() && height() <= m_image.height())
        return;
    // Grows only, so that shrinking and growing again keeps what was drawn.
    QImage grown(std::max(width(), m_image.width()), std::max(height(), m_image.height()),
                 QImage::Format_RGB32);
    grown.fill(ToPixel(m_backColor));
    {
        QPainter p(&grown);
        p.drawImage(0, 0, m_image);
    }
    // The assignment replaces the image the context was drawing on, so the context must be pointed
    // at the new one before any further drawing.
    m_image = std::move(grown);
    RetargetImageDC(m_hdc, &m_image);
}

Hdc HdcOfWidget(const QWidget *widget)
{
    if (!widget)
        return 0;
    const QVariant v = widget->property(kHdcProperty);
    // A widget that never registered a context has no such property and gives 0.
    return v.isValid() ? Hdc(v.toLongLong()) : 0;
}

void SetWidgetHdc(QWidget *widget, Hdc hdc)
{
    if (widget)
        widget->setProperty(kHdcProperty, hdc ? QVariant(qlonglong(hdc)) : QVariant());
}

} // namespace gdi
