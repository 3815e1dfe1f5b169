/*
 * Draws the label into its own image: the back colour first, then the parent's pixels beneath the
 * label, then the caption; paintEvent only copies that image to the widget and adds the border.
 * The parent's pixels come from its device context when it has one, otherwise from rendering the
 * parent.
 */
#include "TransLabel.h"

#include "core/EventGuard.h"
#include "gdi/PictureSurface.h"

#include <QPainter>

using kel::Quietly;

TransLabel::TransLabel(QWidget *parent) : CaptionControl(parent, 0x8000000F, 0)
{
    // Qt skips erasing before paintEvent, which draws the image itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scale.mode = gdi::ScalePixels;
    m_image.fill(gdi::ToPixel(gdi::FromQColor(gdi::ToQColor(m_BackColor))));
}

void TransLabel::Draw() { Repaint(); }

void TransLabel::Repaint()
{
    // A repaint started during a repaint returns at once, so the image is not refilled halfway
    // through drawing.
    if (m_Painting)
        return;
    m_Painting = true;
    FitImage();
    // Filled after FitImage, so the label shows its back colour when it has no parent to copy
    // from.
    m_image.fill(gdi::ToPixel(gdi::FromQColor(gdi::ToQColor(m_BackColor))));
    m_DrawnCaption = m_Caption;
    PaintBackground();
    if (!m_DrawnCaption.isEmpty())
        ShowPicBoxText();
    update();
    m_Painting = false;
}

void TransLabel::PaintBackground()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    // The label's position in its parent's coordinates is where the copy starts.
    const QPoint at(x(), y());
    if (const gdi::Hdc parentDc = gdi::HdcOfWidget(parent)) {
        gdi::BitBlt(m_dc, 0, 0, width(), height(), parentDc, at.x(), at.y(), gdi::SRCCOPY);
        return;
    }
    // A parent that keeps no picture of its own is asked to paint itself, without its
    // children, into the label.
    QPainter p(&m_image);
    parent->render(&p, QPoint(0, 0), QRegion(QRect(at, size())), QWidget::DrawWindowBackground);
}

void TransLabel::ShowPicBoxText()
{
    // The caption's pixel height is turned into the label's scale units so CaptionRect works in
    // the same units as ScaleWidth and ScaleHeight.
    const double th = m_scale.toUnitsY(gdi::TextExtent(Font(), m_DrawnCaption).height(), height());
    const unsigned format = CaptionFormat();
    QRect rect = CaptionRect(format, th, ScaleWidth(), ScaleHeight());
    gdi::DrawText(m_dc, m_DrawnCaption, rect, format);
}

void TransLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_image);
    PaintBorder(p);
}

void TransLabel::ReadProperties(const PropertyBag &bag)
{
    ReadWindowKeys(bag);
    Quietly([&] { gdi::SetFont(m_dc, bag.ReadProperty("Font", Font()).value<QFont>()); });
    Quietly([&] { m_scale.setMode(std::int16_t(pindle::ToInt(bag.ReadProperty("ScaleMode", 1)))); });
    Quietly([&] { gdi::SetTextColor(m_dc, pindle::ToColour(bag.ReadProperty("ForeColor", ButtonText))); });
    ReadCaptionKeys(bag);
    Repaint();
}

void TransLabel::WriteProperties(PropertyBag &bag) const
{
    WriteWindowKeys(bag);
    bag.WriteProperty("Font", Font());
    bag.WriteProperty("ScaleMode", int(m_scale.mode), 1);
    bag.WriteProperty("ForeColor", uint(ForeColor()), uint(ButtonText));
    WriteCaptionKeys(bag);
}
