/*
 * Draws a caption into an offscreen image through a gdi device context bound to the widget, and
 * reports mouse and key input as container-style events whose buttons and modifiers are bit masks.
 * The constructor creates the image and the context and binds them to the widget; the destructor
 * unbinds the context and then deletes it. Most property setters store the value and emit
 * PropertyChanged with the property's name, and some of them also repaint. FitImage resizes the
 * image only when the widget's size has changed, and the Read/Write key pairs move the window keys
 * and the caption keys through a property bag.
 */
#include "CaptionControl.h"

#include "core/EventGuard.h"
#include "core/Numbers.h"
#include "gdi/PictureSurface.h"
#include "msg/VirtualKeys.h"
#include "msg/Window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

using kel::Quietly;

namespace {


// Maps the single button that was pressed or released to 1 for left, 2 for right and 4 for middle;
// any other button gives 0.
short ButtonOf(Qt::MouseButton b)
{
    return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
}
// Combines every held button into one mask, so left plus middle held gives 1 | 4 = 5.
short ButtonsOf(Qt::MouseButtons b)
{
    return short(((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
                 ((b & Qt::MiddleButton) ? 4 : 0));
}
// Shift is 1, Control is 2 and Alt is 4, so Shift+Alt gives 5; other modifiers are dropped.
short ShiftOf(Qt::KeyboardModifiers m)
{
    return short(((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
                 ((m & Qt::AltModifier) ? 4 : 0));
}

} // namespace

CaptionControl::CaptionControl(QWidget *parent, gdi::ColorRef backColor, int borderStyle)
    : QWidget(parent), m_BackColor(backColor), m_BorderStyle(borderStyle)
{
    // The widget may still have zero size here, before layout, so the image is at least 1x1.
    m_image = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    m_dc = gdi::CreateImageDC(&m_image, this);
    gdi::SetTextColor(m_dc, ButtonText);
    gdi::SetFont(m_dc, parent ? parent->font() : QApplication::font());
    gdi::SetWidgetHdc(this, m_dc);
    // A click or Tab gives the control the keyboard focus, so keys reach its key events.
    setFocusPolicy(Qt::StrongFocus);
}

CaptionControl::~CaptionControl()
{
    // The widget is unbound from the context before the context is deleted.
    gdi::SetWidgetHdc(this, 0);
    gdi::DeleteDC(m_dc);
}

std::intptr_t CaptionControl::hWnd() { return msg::HandleOf(this); }

// ---- properties ------------------------------------------------------------------------

void CaptionControl::setBackColor(gdi::ColorRef colour)
{
    m_BackColor = colour;
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void CaptionControl::setBorderStyle(int border)
{
    m_BorderStyle = border;
    update();
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

void CaptionControl::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

float CaptionControl::TextHeight(const QString &text) const
{
    // Measures the text in pixels with the current font, then converts that height to scale units
    // against the height of the scale area.
    return float(m_scale.toUnitsY(gdi::TextExtent(Font(), text).height(), ScaleArea().height()));
}

float CaptionControl::TextWidth(const QString &text) const
{
    return float(m_scale.toUnitsX(gdi::TextExtent(Font(), text).width(), ScaleArea().width()));
}

void CaptionControl::setFont(const QFont &font)
{
    gdi::SetFont(m_dc, font);
    QWidget::setFont(font);
    Repaint();
    emit PropertyChanged(QStringLiteral("Font"));
}

void CaptionControl::setCurrentX(float x)
{
    m_currentX = x;
    emit PropertyChanged(QStringLiteral("CurrentX"));
}

void CaptionControl::setCurrentY(float y)
{
    m_currentY = y;
    emit PropertyChanged(QStringLiteral("CurrentY"));
}

void CaptionControl::setCaption(const QString &caption)
{
    m_Caption = caption;
    Repaint();
}

float CaptionControl::ScaleWidth() const
{
    // The whole width of the scale area is converted to units, so in user mode this returns the
    // user width.
    const int w = ScaleArea().width();
    return float(m_scale.toUnitsX(w, w));
}

float CaptionControl::ScaleHeight() const
{
    const int h = ScaleArea().height();
    return float(m_scale.toUnitsY(h, h));
}

void CaptionControl::setScaleWidth(float w)
{
    // Switches to user scale and keeps the current height in units.
    SetUserScale(w, ScaleHeight());
    emit PropertyChanged(QStringLiteral("ScaleWidth"));
}

void CaptionControl::setScaleHeight(float h)
{
    SetUserScale(ScaleWidth(), h);
    emit PropertyChanged(QStringLiteral("ScaleHeight"));
}

void CaptionControl::SetUserScale(double width, double height)
{
    m_scale.mode = gdi::ScaleUser;
    m_scale.userWidth = width;
    m_scale.userHeight = height;
}

void CaptionControl::setForeColor(gdi::ColorRef colour)
{
    gdi::SetTextColor(m_dc, colour);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void CaptionControl::setScaleMode(int mode)
{
    m_windowScale->setMode(std::int16_t(mode));
    emit PropertyChanged(QStringLiteral("ScaleMode"));
}

void CaptionControl::setAlign(int align)
{
    m_Align = short(align);
    Repaint();
    emit PropertyChanged(QStringLiteral("Align"));
}

void CaptionControl::setWordWrap(bool wrap)
{
    m_WordWrap = wrap;
    emit PropertyChanged(QStringLiteral("WordWrap"));
}

// ---- drawing ---------------------------------------------------------------------------

void CaptionControl::FitImage()
{
    // A hidden widget gets its resize event only when shown, so the size is checked here.
    const QSize want(std::max(width(), 1), std::max(height(), 1));
    // The image is rebuilt only when its size differs, and the context is retargeted so that later
    // drawing lands in the new image.
    if (m_image.size() != want) {
        m_image = QImage(want, QImage::Format_RGB32);
        gdi::RetargetImageDC(m_dc, &m_image);
    }
}

unsigned CaptionControl::CaptionFormat() const
{
    // Align passes through 16 unsigned bits, so -1 would become 65535; word wrap adds DT_WORDBREAK
    // to it.
    unsigned format = unsigned(std::uint16_t(m_Align));
    if (m_WordWrap)
        format += gdi::DT_WORDBREAK;
    return format;
}

QRect CaptionControl::CaptionRect(unsigned format, double th, double sw, double sh)
{
    // Wrapped text starts 2 pixels down. Otherwise the text is centred vertically: sh 40 and th 16
    // give a top of 12, and sw 100 gives a right edge of 99.
    const int top = (format & gdi::DT_WORDBREAK) ? 2 : kel::RoundToInt32Clamped((sh - th) / 2);
    return QRect(QPoint(0, top), QPoint(kel::RoundToInt32Clamped(sw) - 1, kel::RoundToInt32Clamped(sh) - 1));
}

void CaptionControl::PaintBorder(QPainter &painter) const
{
    // Only border style 1 draws a frame: a translucent black rectangle on the widget's outermost
    // pixels.
    if (m_BorderStyle != 1)
        return;
    painter.setPen(QColor(0, 0, 0, 90));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CaptionControl::resizeEvent(QResizeEvent *)
{
    Repaint();
}

// ---- events: positions go to the container in its own units, which are pixels here ----

void CaptionControl::mousePressEvent(QMouseEvent *e)
{
    m_pressed = true;
    m_afterDoubleClick = false;
    const QPointF p = e->position();
    emit MouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers()), float(p.x()), float(p.y()));
}

void CaptionControl::mouseReleaseEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    // A Click needs a press on this control that did not follow a double-click, and a release
    // inside the widget. The release that follows a double-click therefore raises no Click.
    const bool click = m_pressed && !m_afterDoubleClick && rect().contains(p.toPoint());
    m_pressed = m_afterDoubleClick = false;
    // A MouseUp handler may delete the control, so Click is raised only if the control still
    // exists.
    QPointer<CaptionControl> self(this);
    emit MouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers()), float(p.x()), float(p.y()));
    if (click && self)
        emit Click();
}

void CaptionControl::mouseDoubleClickEvent(QMouseEvent *)
{
    // Both flags are set so that the release after a double-click gives MouseUp only.
    m_pressed = m_afterDoubleClick = true;
    emit DblClick();
}

void CaptionControl::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    emit MouseMove(ButtonsOf(e->buttons()), ShiftOf(e->modifiers()), float(p.x()), float(p.y()));
}

// Key codes are the platform's virtual-key codes, as containers compare them. The key ends
// here, as in a user control: the container hears of it through these events only (a
// window that previews keys has seen it already).
void CaptionControl::keyPressEvent(QKeyEvent *e)
{
    QPointer<CaptionControl> self(this);
    short code = short(msg::VirtualKeyOf(e->key(), e->modifiers())), shift = ShiftOf(e->modifiers());
    emit KeyDown(code, shift);
    // KeyPress is raised only for keys that produce text, and only if a KeyDown handler has not
    // destroyed the control; it carries the first UTF-16 unit.
    if (self && !e->text().isEmpty()) {
        short ascii = short(e->text().at(0).unicode());
        emit KeyPress(ascii);
    }
}

void CaptionControl::keyReleaseEvent(QKeyEvent *e)
{
    short code = short(msg::VirtualKeyOf(e->key(), e->modifiers())), shift = ShiftOf(e->modifiers());
    emit KeyUp(code, shift);
}

// ---- property bag ----------------------------------------------------------------------

void CaptionControl::ReadWindowKeys(const PropertyBag &bag)
{
    // Each key is read inside its own Quietly call. Enabled defaults to true, and the size, stored
    // in twips, is converted to pixels and applied only when both Width and Height are present.
    Quietly([&] { setEnabled(pindle::ToBool(bag.ReadProperty("Enabled", true))); });
    Quietly([&] {
        const QVariant w = bag.ReadProperty("Width"), h = bag.ReadProperty("Height");
        if (w.isValid() && h.isValid())
            resize(kel::RoundToInt32Clamped(pindle::ToDouble(w) / gdi::TwipsPerPixel),
                   kel::RoundToInt32Clamped(pindle::ToDouble(h) / gdi::TwipsPerPixel));
    });
}

void CaptionControl::WriteWindowKeys(PropertyBag &bag) const
{
    bag.WriteProperty("Enabled", isEnabled());
    // The size is stored as float twips, the unit that ReadWindowKeys divides back to pixels.
    bag.WriteProperty("Width", float(width() * gdi::TwipsPerPixel));
    bag.WriteProperty("Height", float(height() * gdi::TwipsPerPixel));
}

void CaptionControl::ReadCaptionKeys(const PropertyBag &bag)
{
    // Align, WordWrap and Caption are each read inside their own Quietly call, with defaults of 0,
    // false and empty text.
    Quietly([&] { m_Align = short(pindle::ToInt(bag.ReadProperty("Align", 0))); });
    Quietly([&] { m_WordWrap = pindle::ToBool(bag.ReadProperty("WordWrap", false)); });
    Quietly([&] { m_Caption = pindle::ToText(bag.ReadProperty("Caption", QString())); });
}

void CaptionControl::WriteCaptionKeys(PropertyBag &bag) const
{
    // The third argument of each call gives the default value of that key.
    bag.WriteProperty("Align", int(m_Align), 0);
    bag.WriteProperty("WordWrap", m_WordWrap, false);
    bag.WriteProperty("Caption", m_Caption, QString());
}
