#include "cTransPictureBox.h"

#include "CaptionText.h"
#include "core/Error.h"
#include "gdi/PictureSurface.h"
#include "msg/Window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr gdi::ColorRef kButtonText = 0x80000012;
constexpr gdi::ColorRef kButtonFace = 0x8000000F;
constexpr float kDefaultScaleWidth = 525;
constexpr float kDefaultScaleHeight = 555;

int RoundEven(double v) { return int(std::nearbyint(v)); }

} // namespace

cTransPictureBox::cTransPictureBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    m_surface = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    m_surfaceDc = gdi::CreateImageDC(&m_surface, this);
    gdi::SetTextColor(m_surfaceDc, kButtonText);
    gdi::SetFont(m_surfaceDc, AmbientFont());
    gdi::SetWidgetHdc(this, m_surfaceDc);
    ClearSurface();
}

cTransPictureBox::~cTransPictureBox()
{
    gdi::SetWidgetHdc(this, 0);
    gdi::DeleteDC(m_surfaceDc);
}

QFont cTransPictureBox::AmbientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

std::intptr_t cTransPictureBox::hWnd() { return msg::HandleOf(this); }

void cTransPictureBox::setPictureFile(const QImage &picture)
{
    m_PictureFile = picture;
    Repaint();
    emit PropertyChanged(QStringLiteral("PictureFile"));
}

void cTransPictureBox::setStyle(int style)
{
    if (style < 0 || style > 2)
        throw kel::Error(kel::Error::InvalidPropertyValue, QStringLiteral("cTransPictureBox"),
                         QStringLiteral("Invalid property value"));
    m_Style = style;
    Repaint();
    emit PropertyChanged(QStringLiteral("Style"));
}

void cTransPictureBox::setTransparentColor(gdi::ColorRef colour)
{
    m_TransparentColor = colour;
    ApplyMask(); // the new mask colour applies to the shown picture at once
    emit PropertyChanged(QStringLiteral("TransparentColor"));
}

void cTransPictureBox::setBackColor(gdi::ColorRef colour)
{
    m_BackColor = colour;
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void cTransPictureBox::setSyncTransparentColor(bool sync)
{
    m_SyncTransparentColor = sync;
    emit PropertyChanged(QStringLiteral("SyncTransparentColor"));
}

void cTransPictureBox::setBorderStyle(int border)
{
    m_BorderStyle = short(border);
    update();
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

void cTransPictureBox::setMouseIcon(const QImage &icon)
{
    m_MouseIcon = icon;
    if (m_MousePointer == 99 && !icon.isNull())
        setCursor(QCursor(QPixmap::fromImage(icon)));
    emit PropertyChanged(QStringLiteral("MouseIcon"));
}

void cTransPictureBox::setMousePointer(int pointer)
{
    m_MousePointer = short(pointer);
    switch (m_MousePointer) {
    case 99:
        if (!m_MouseIcon.isNull())
            setCursor(QCursor(QPixmap::fromImage(m_MouseIcon)));
        break;
    case 2: setCursor(Qt::CrossCursor); break;
    case 3: setCursor(Qt::IBeamCursor); break;
    case 11: setCursor(Qt::WaitCursor); break;
    case 0: case 1: unsetCursor(); break;
    default: setCursor(Qt::PointingHandCursor); break;
    }
    emit PropertyChanged(QStringLiteral("MousePointer"));
}

void cTransPictureBox::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

QFont cTransPictureBox::Font() const { return gdi::GetFont(m_surfaceDc); }

void cTransPictureBox::setFont(const QFont &font)
{
    gdi::SetFont(m_surfaceDc, font);
    QWidget::setFont(font);
    Repaint();
    emit PropertyChanged(QStringLiteral("Font"));
}

void cTransPictureBox::setCurrentX(float x)
{
    m_CurrentX = x;
    emit PropertyChanged(QStringLiteral("CurrentX"));
}

void cTransPictureBox::setCurrentY(float y)
{
    m_CurrentY = y;
    emit PropertyChanged(QStringLiteral("CurrentY"));
}

void cTransPictureBox::setCaption(const QString &caption)
{
    m_Caption = caption;
    Repaint();
}

float cTransPictureBox::TextHeight(const QString &text) const
{
    return float(m_surfaceScale.toUnitsY(gdi::TextExtent(Font(), text).height(), m_surface.height()));
}

float cTransPictureBox::TextWidth(const QString &text) const
{
    return float(m_surfaceScale.toUnitsX(gdi::TextExtent(Font(), text).width(), m_surface.width()));
}

float cTransPictureBox::ScaleWidth() const
{
    return float(m_surfaceScale.toUnitsX(m_surface.width(), m_surface.width()));
}

void cTransPictureBox::setScaleWidth(float w)
{
    const float h = ScaleHeight();
    m_surfaceScale.mode = gdi::ScaleUser;
    m_surfaceScale.userWidth = w;
    m_surfaceScale.userHeight = h;
    emit PropertyChanged(QStringLiteral("ScaleWidth"));
}

float cTransPictureBox::ScaleHeight() const
{
    return float(m_surfaceScale.toUnitsY(m_surface.height(), m_surface.height()));
}

void cTransPictureBox::setScaleHeight(float h)
{
    const float w = ScaleWidth();
    m_surfaceScale.mode = gdi::ScaleUser;
    m_surfaceScale.userWidth = w;
    m_surfaceScale.userHeight = h;
    emit PropertyChanged(QStringLiteral("ScaleHeight"));
}

gdi::ColorRef cTransPictureBox::ForeColor() const { return gdi::GetTextColor(m_surfaceDc); }

void cTransPictureBox::setForeColor(gdi::ColorRef colour)
{
    gdi::SetTextColor(m_surfaceDc, colour);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void cTransPictureBox::setScaleMode(int mode)
{
    m_windowScale.setMode(std::int16_t(mode));
    emit PropertyChanged(QStringLiteral("ScaleMode"));
}

void cTransPictureBox::setUseSkinTextColour(bool use)
{
    m_UseSkinTextColour = use;
    emit PropertyChanged(QStringLiteral("UseSkinTextColour"));
}

void cTransPictureBox::setAlign(int align)
{
    m_Align = short(align);
    Repaint();
    emit PropertyChanged(QStringLiteral("Align"));
}

void cTransPictureBox::setWordWrap(bool wrap)
{
    m_WordWrap = wrap;
    emit PropertyChanged(QStringLiteral("WordWrap"));
}

// ---- drawing ---------------------------------------------------------------------------

void cTransPictureBox::ClearSurface()
{
    // The surface's own colour is the button face; with the mask colour taken from the
    // corner, a box without a picture shows only its caption.
    m_surface.fill(gdi::ToPixel(gdi::FromQColor(gdi::ToQColor(kButtonFace))));
}

void cTransPictureBox::Repaint()
{
    // The guard comes first: a nested repaint must not blank what the outer one draws.
    if (m_Painting)
        return;
    m_Painting = true;
    FitSurface();
    ClearSurface();
    m_DrawnCaption = m_Caption;
    paintImage();
    if (m_SyncTransparentColor) {
        const gdi::ColorRef corner = gdi::FromPixel(m_surface.pixel(0, 0));
        m_TransparentColor = corner;
        emit PropertyChanged(QStringLiteral("TransparentColor"));
    }
    if (!m_DrawnCaption.isEmpty())
        ShowPicBoxText();
    ApplyMask();
    update();
    m_Painting = false;
}

void cTransPictureBox::paintImage()
{
    // Tile sizes are the picture's size in pixels.
    const int w = m_PictureFile.width();
    const int h = m_PictureFile.height();
    if (m_windowScale.mode != gdi::ScalePixels)
        setScaleMode(gdi::ScalePixels);
    if (m_Style == int(STYLES::Repeat) || m_Style == int(STYLES::Stretch))
        m_surfaceScale.setMode(gdi::ScalePixels);
    if (m_PictureFile.isNull() || w <= 0 || h <= 0)
        return;
    QPainter p(&m_surface);
    switch (m_Style) {
    case int(STYLES::None):
        p.drawImage(0, 0, m_PictureFile);
        break;
    case int(STYLES::Repeat):
        // A brush tiles from the origin at every multiple of the picture's size.
        p.fillRect(m_surface.rect(), QBrush(m_PictureFile));
        break;
    case int(STYLES::Stretch):
        p.drawImage(m_surface.rect(), m_PictureFile);
        break;
    default:
        break;
    }
}

void cTransPictureBox::ShowPicBoxText()
{
    const gdi::Scale saved = m_surfaceScale;
    m_surfaceScale.setMode(gdi::ScalePixels);
    const double th = gdi::TextExtent(Font(), m_DrawnCaption).height();
    unsigned format = unsigned(std::uint16_t(m_Align));
    if (m_WordWrap)
        format += gdi::DT_WORDBREAK;
    const double sw = m_windowScale.toUnitsX(width(), width());
    const double sh = m_windowScale.toUnitsY(height(), height());
    const int top = (format & gdi::DT_WORDBREAK) ? 2 : RoundEven((sh - th) / 2);
    QRect rect(QPoint(0, top), QPoint(RoundEven(sw) - 1, RoundEven(sh) - 1));
    pindle::DrawCaption(m_surface, m_surfaceDc, m_DrawnCaption, rect, format, m_TransparentColor);
    m_surfaceScale = saved;
    update();
}

void cTransPictureBox::ApplyMask()
{
    QRegion region;
    bool holes = false;
    m_allHoles = !pindle::OpaqueRegion(m_surface, m_TransparentColor, region, holes);
    setAttribute(Qt::WA_TransparentForMouseEvents, m_allHoles);
    if (m_allHoles || !holes) {
        if (!m_mask.isEmpty()) {
            clearMask();
            m_mask = QRegion();
        }
    } else if (region != m_mask) {
        m_mask = region;
        setMask(region);
    }
    update();
}

void cTransPictureBox::paintEvent(QPaintEvent *)
{
    if (m_allHoles)
        return;
    QPainter p(this);
    if (!m_mask.isEmpty())
        p.setClipRegion(m_mask);
    p.drawImage(0, 0, m_surface);
    if (m_BorderStyle == int(Border::FixedSingle)) {
        p.setPen(QColor(0, 0, 0, 90));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void cTransPictureBox::FitSurface()
{
    // A hidden widget gets its resize event only when shown, so the size is checked here.
    const QSize want(std::max(width(), 1), std::max(height(), 1));
    if (m_surface.size() != want) {
        m_surface = QImage(want, QImage::Format_RGB32);
        gdi::RetargetImageDC(m_surfaceDc, &m_surface);
    }
}

void cTransPictureBox::resizeEvent(QResizeEvent *)
{
    Repaint();
}

// ---- events ----------------------------------------------------------------------------

namespace {
short ButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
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

// Positions go to the container in its own units, which are pixels here.
void cTransPictureBox::mousePressEvent(QMouseEvent *e)
{
    m_pressed = true;
    m_afterDoubleClick = false;
    const QPointF p = e->position();
    emit MouseDown(ButtonOf(e->button()), ShiftOf(e->modifiers()), float(p.x()), float(p.y()));
}

void cTransPictureBox::mouseReleaseEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    const bool click = m_pressed && !m_afterDoubleClick && rect().contains(p.toPoint());
    m_pressed = false;
    m_afterDoubleClick = false;
    QPointer<cTransPictureBox> self(this);
    emit MouseUp(ButtonOf(e->button()), ShiftOf(e->modifiers()), float(p.x()), float(p.y()));
    if (click && self)
        emit Click();
}

void cTransPictureBox::mouseDoubleClickEvent(QMouseEvent *)
{
    m_pressed = true;
    m_afterDoubleClick = true;
    emit DblClick();
}

void cTransPictureBox::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF p = e->position();
    emit MouseMove(ButtonsOf(e->buttons()), ShiftOf(e->modifiers()), float(p.x()), float(p.y()));
}

void cTransPictureBox::keyPressEvent(QKeyEvent *e)
{
    short code = short(e->key() & 0xFFFF), shift = ShiftOf(e->modifiers());
    emit KeyDown(code, shift);
    if (!e->text().isEmpty()) {
        short ascii = short(e->text().at(0).unicode());
        emit KeyPress(ascii);
    }
}

void cTransPictureBox::keyReleaseEvent(QKeyEvent *e)
{
    short code = short(e->key() & 0xFFFF), shift = ShiftOf(e->modifiers());
    emit KeyUp(code, shift);
}

// ---- property bag ----------------------------------------------------------------------

void cTransPictureBox::InitProperties()
{
    m_PictureFile = QImage();
    m_TransparentColor = 0;
    m_BackColor = 0;
    m_Style = int(STYLES::Repeat);
    m_SyncTransparentColor = true;
    m_UseSkinTextColour = true;
    m_Align = 0;
    m_WordWrap = false;
    Repaint();
}

void cTransPictureBox::ReadProperties(const PropertyBag &bag)
{
    // Every key is applied on its own: a bad one leaves its property as it was.
    auto apply = [](auto &&step) {
        try {
            step();
        } catch (...) {
        }
    };
    apply([&] { setPictureFile(bag.ReadProperty("PictureFile", QImage()).value<QImage>()); });
    apply([&] { setTransparentColor(pindle::ToColour(bag.ReadProperty("TransparentColor", 0))); });
    apply([&] { setBackColor(pindle::ToColour(bag.ReadProperty("BackColor", 0))); });
    apply([&] { setStyle(pindle::ToInt(bag.ReadProperty("Style", 1))); });
    apply([&] { setSyncTransparentColor(pindle::ToBool(bag.ReadProperty("SyncTransColor", true))); });
    apply([&] { setBorderStyle(pindle::ToInt(bag.ReadProperty("BorderStyle", 1))); });
    apply([&] {
        const QVariant v = bag.ReadProperty("MouseIcon");
        if (v.isValid())
            setMouseIcon(v.value<QImage>());
    });
    apply([&] {
        const QVariant v = bag.ReadProperty("MousePointer");
        if (v.isValid())
            setMousePointer(pindle::ToInt(v));
    });
    apply([&] { setEnabled(pindle::ToBool(bag.ReadProperty("Enabled", true))); });
    apply([&] {
        const QVariant w = bag.ReadProperty("Width"), h = bag.ReadProperty("Height");
        if (w.isValid() && h.isValid())
            resize(RoundEven(pindle::ToDouble(w) / gdi::TwipsPerPixel),
                   RoundEven(pindle::ToDouble(h) / gdi::TwipsPerPixel));
    });
    apply([&] { gdi::SetFont(m_surfaceDc, bag.ReadProperty("Font", AmbientFont()).value<QFont>()); });
    apply([&] { m_CurrentX = float(pindle::ToDouble(bag.ReadProperty("CurrentX", 0))); });
    apply([&] { m_CurrentY = float(pindle::ToDouble(bag.ReadProperty("CurrentY", 0))); });
    apply([&] { m_windowScale.setMode(std::int16_t(pindle::ToInt(bag.ReadProperty("ScaleMode", 1)))); });
    apply([&] {
        const double w = pindle::ToDouble(bag.ReadProperty("ScaleWidth", kDefaultScaleWidth));
        const double h = pindle::ToDouble(bag.ReadProperty("ScaleHeight", kDefaultScaleHeight));
        if (w != kDefaultScaleWidth || h != kDefaultScaleHeight) {
            m_surfaceScale.mode = gdi::ScaleUser;
            m_surfaceScale.userWidth = w;
            m_surfaceScale.userHeight = h;
        }
    });
    apply([&] { gdi::SetTextColor(m_surfaceDc, pindle::ToColour(bag.ReadProperty("ForeColor", kButtonText))); });
    apply([&] { m_UseSkinTextColour = pindle::ToBool(bag.ReadProperty("UseSkinTextColour", true)); });
    apply([&] { m_Align = short(pindle::ToInt(bag.ReadProperty("Align", 0))); });
    apply([&] { m_WordWrap = pindle::ToBool(bag.ReadProperty("WordWrap", false)); });
    apply([&] { m_Caption = pindle::ToText(bag.ReadProperty("Caption", QString())); });
    Repaint();
}

void cTransPictureBox::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty("PictureFile", m_PictureFile);
    bag.WriteProperty("TransparentColor", uint(m_TransparentColor));
    bag.WriteProperty("BackColor", uint(m_BackColor));
    bag.WriteProperty("Style", m_Style);
    bag.WriteProperty("SyncTransColor", m_SyncTransparentColor);
    bag.WriteProperty("BorderStyle", m_BorderStyle, 1);
    bag.WriteProperty("MouseIcon", m_MouseIcon);
    bag.WriteProperty("MousePointer", m_MousePointer);
    bag.WriteProperty("Enabled", isEnabled());
    bag.WriteProperty("Width", float(width() * gdi::TwipsPerPixel));
    bag.WriteProperty("Height", float(height() * gdi::TwipsPerPixel));
    bag.WriteProperty("Font", Font(), AmbientFont());
    bag.WriteProperty("CurrentX", m_CurrentX, 0.0f);
    bag.WriteProperty("CurrentY", m_CurrentY, 0.0f);
    bag.WriteProperty("ScaleMode", int(m_windowScale.mode), 1);
    bag.WriteProperty("ScaleWidth", ScaleWidth(), kDefaultScaleWidth);
    bag.WriteProperty("ScaleHeight", ScaleHeight(), kDefaultScaleHeight);
    bag.WriteProperty("ForeColor", uint(ForeColor()), uint(kButtonText));
    bag.WriteProperty("UseSkinTextColour", m_UseSkinTextColour, true);
    bag.WriteProperty("Align", int(m_Align), 0);
    bag.WriteProperty("WordWrap", m_WordWrap, false);
    bag.WriteProperty("Caption", m_Caption, QString());
}
