#include "TransLabel.h"

#include "CaptionText.h"
#include "gdi/PictureSurface.h"
#include "msg/Window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr gdi::ColorRef kButtonText = 0x80000012;

int RoundEven(double v) { return int(std::nearbyint(v)); }

short ButtonOf(Qt::MouseButton b)
{
    return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
}
short ButtonsOf(Qt::MouseButtons b)
{
    return short(((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
                 ((b & Qt::MiddleButton) ? 4 : 0));
}
short ShiftOf(Qt::KeyboardModifiers m)
{
    return short(((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
                 ((m & Qt::AltModifier) ? 4 : 0));
}

} // namespace

TransLabel::TransLabel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_scale.mode = gdi::ScalePixels;
    m_image = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    m_image.fill(gdi::ToPixel(gdi::FromQColor(gdi::ToQColor(m_BackColor))));
    m_dc = gdi::CreateImageDC(&m_image, this);
    gdi::SetTextColor(m_dc, kButtonText);
    gdi::SetFont(m_dc, parent ? parent->font() : QApplication::font());
    gdi::SetWidgetHdc(this, m_dc);
}

TransLabel::~TransLabel()
{
    gdi::SetWidgetHdc(this, 0);
    gdi::DeleteDC(m_dc);
}

std::intptr_t TransLabel::hWnd() { return msg::HandleOf(this); }

void TransLabel::Draw() { Repaint(); }

void TransLabel::setBackColor(gdi::ColorRef colour)
{
    m_BackColor = colour;
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void TransLabel::setBorderStyle(int border)
{
    m_BorderStyle = border;
    update();
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

void TransLabel::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

float TransLabel::TextHeight(const QString &text) const
{
    return float(m_scale.toUnitsY(gdi::TextExtent(Font(), text).height(), height()));
}

float TransLabel::TextWidth(const QString &text) const
{
    return float(m_scale.toUnitsX(gdi::TextExtent(Font(), text).width(), width()));
}

void TransLabel::setFont(const QFont &font)
{
    gdi::SetFont(m_dc, font);
    QWidget::setFont(font);
    Repaint();
    emit PropertyChanged(QStringLiteral("Font"));
}

void TransLabel::setCurrentX(float x)
{
    m_CurrentX = x;
    emit PropertyChanged(QStringLiteral("CurrentX"));
}

void TransLabel::setCurrentY(float y)
{
    m_CurrentY = y;
    emit PropertyChanged(QStringLiteral("CurrentY"));
}

void TransLabel::setCaption(const QString &caption)
{
    m_Caption = caption;
    Repaint();
}

float TransLabel::ScaleWidth() const { return float(m_scale.toUnitsX(width(), width())); }

void TransLabel::setScaleWidth(float w)
{
    const float h = ScaleHeight();
    m_scale.mode = gdi::ScaleUser;
    m_scale.userWidth = w;
    m_scale.userHeight = h;
    emit PropertyChanged(QStringLiteral("ScaleWidth"));
}

float TransLabel::ScaleHeight() const { return float(m_scale.toUnitsY(height(), height())); }

void TransLabel::setScaleHeight(float h)
{
    const float w = ScaleWidth();
    m_scale.mode = gdi::ScaleUser;
    m_scale.userWidth = w;
    m_scale.userHeight = h;
    emit PropertyChanged(QStringLiteral("ScaleHeight"));
}

void TransLabel::setForeColor(gdi::ColorRef colour)
{
    gdi::SetTextColor(m_dc, colour);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void TransLabel::setScaleMode(int mode)
{
    m_scale.setMode(std::int16_t(mode));
    emit PropertyChanged(QStringLiteral("ScaleMode"));
}

void TransLabel::setAlign(int align)
{
    m_Align = short(align);
    Repaint();
    emit PropertyChanged(QStringLiteral("Align"));
}

void TransLabel::setWordWrap(bool wrap)
{
    m_WordWrap = wrap;
    emit PropertyChanged(QStringLiteral("WordWrap"));
}

void TransLabel::Repaint()
{
    if (m_Painting)
        return;
    m_Painting = true;
    // A hidden widget gets its resize event only when shown, so the size is checked here.
    const QSize want(std::max(width(), 1), std::max(height(), 1));
    if (m_image.size() != want) {
        m_image = QImage(want, QImage::Format_RGB32);
        gdi::RetargetImageDC(m_dc, &m_image);
    }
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
    const double th = m_scale.toUnitsY(gdi::TextExtent(Font(), m_DrawnCaption).height(), height());
    unsigned format = unsigned(std::uint16_t(m_Align));
    if (m_WordWrap)
        format += gdi::DT_WORDBREAK;
    const double sw = ScaleWidth(), sh = ScaleHeight();
    const int top = (format & gdi::DT_WORDBREAK) ? 2 : RoundEven((sh - th) / 2);
    QRect rect(QPoint(0, top), QPoint(RoundEven(sw) - 1, RoundEven(sh) - 1));
    gdi::DrawText(m_dc, m_DrawnCaption, rect, format);
}

void TransLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_image);
    if (m_BorderStyle == 1) {
        p.setPen(QColor(0, 0, 0, 90));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TransLabel::resizeEvent(QResizeEvent *)
{
    Repaint();
}

void TransLabel::mousePressEvent(QMouseEvent *e)
{
    m_pressed = true;
    m_afterDoubleClick = false;
    const QPointF p = e->position();
    emit MouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers()), float(p.x()), float(p.y()));
}

void TransLabel::mouseReleaseEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    const bool click = m_pressed && !m_afterDoubleClick && rect().contains(p.toPoint());
    m_pressed = m_afterDoubleClick = false;
    QPointer<TransLabel> self(this);
    emit MouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers()), float(p.x()), float(p.y()));
    if (click && self)
        emit Click();
}

void TransLabel::mouseDoubleClickEvent(QMouseEvent *)
{
    m_pressed = m_afterDoubleClick = true;
    emit DblClick();
}

void TransLabel::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    emit MouseMove(ButtonsOf(e->buttons()), ShiftOf(e->modifiers()), float(p.x()), float(p.y()));
}

void TransLabel::keyPressEvent(QKeyEvent *e)
{
    short code = short(e->key() & 0xFFFF), shift = ShiftOf(e->modifiers());
    emit KeyDown(code, shift);
    if (!e->text().isEmpty()) {
        short ascii = short(e->text().at(0).unicode());
        emit KeyPress(ascii);
    }
}

void TransLabel::keyReleaseEvent(QKeyEvent *e)
{
    short code = short(e->key() & 0xFFFF), shift = ShiftOf(e->modifiers());
    emit KeyUp(code, shift);
}

void TransLabel::ReadProperties(const PropertyBag &bag)
{
    auto apply = [](auto &&step) {
        try {
            step();
        } catch (...) {
        }
    };
    apply([&] { setEnabled(pindle::ToBool(bag.ReadProperty("Enabled", true))); });
    apply([&] {
        const QVariant w = bag.ReadProperty("Width"), h = bag.ReadProperty("Height");
        if (w.isValid() && h.isValid())
            resize(RoundEven(pindle::ToDouble(w) / gdi::TwipsPerPixel),
                   RoundEven(pindle::ToDouble(h) / gdi::TwipsPerPixel));
    });
    apply([&] { gdi::SetFont(m_dc, bag.ReadProperty("Font", Font()).value<QFont>()); });
    apply([&] { m_scale.setMode(std::int16_t(pindle::ToInt(bag.ReadProperty("ScaleMode", 1)))); });
    apply([&] { gdi::SetTextColor(m_dc, pindle::ToColour(bag.ReadProperty("ForeColor", kButtonText))); });
    apply([&] { m_Align = short(pindle::ToInt(bag.ReadProperty("Align", 0))); });
    apply([&] { m_WordWrap = pindle::ToBool(bag.ReadProperty("WordWrap", false)); });
    apply([&] { m_Caption = pindle::ToText(bag.ReadProperty("Caption", QString())); });
    Repaint();
}

void TransLabel::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty("Enabled", isEnabled());
    bag.WriteProperty("Width", float(width() * gdi::TwipsPerPixel));
    bag.WriteProperty("Height", float(height() * gdi::TwipsPerPixel));
    bag.WriteProperty("Font", Font());
    bag.WriteProperty("ScaleMode", int(m_scale.mode), 1);
    bag.WriteProperty("ForeColor", uint(ForeColor()), uint(kButtonText));
    bag.WriteProperty("Align", int(m_Align), 0);
    bag.WriteProperty("WordWrap", m_WordWrap, false);
    bag.WriteProperty("Caption", m_Caption, QString());
}
