#include "cTransPictureBox.h"

#include "CaptionText.h"
#include "core/Error.h"
#include "core/EventGuard.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include <vector>

using kel::Quietly;

namespace {

constexpr gdi::ColorRef kButtonFace = 0x8000000F;
constexpr float kDefaultScaleWidth = 525;
constexpr float kDefaultScaleHeight = 555;

} // namespace

cTransPictureBox::cTransPictureBox(QWidget *parent) : CaptionControl(parent, 0, int(Border::FixedSingle))
{
    m_windowScale = &m_boxScale;
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    ClearSurface();
}

QFont cTransPictureBox::AmbientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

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

void cTransPictureBox::setSyncTransparentColor(bool sync)
{
    m_SyncTransparentColor = sync;
    emit PropertyChanged(QStringLiteral("SyncTransparentColor"));
}

void cTransPictureBox::setBorderStyle(int border)
{
    CaptionControl::setBorderStyle(short(border));
}

void cTransPictureBox::setMouseIcon(const QImage &icon)
{
    m_mouseIcon = icon;
    if (m_mousePointer == 99)
        ShowMousePointer();
    emit PropertyChanged(QStringLiteral("MouseIcon"));
}

void cTransPictureBox::setMousePointer(int pointer)
{
    m_mousePointer = short(pointer);
    ShowMousePointer();
    emit PropertyChanged(QStringLiteral("MousePointer"));
}

void cTransPictureBox::ShowMousePointer()
{
    // The toolkit's nearest shape for kinds 1 to 15. The icon pointer (4), a small square in
    // a square, has no shape of its own here: the arrow stands in for it.
    static constexpr Qt::CursorShape Kinds[] = {
        Qt::ArrowCursor,     // 1 arrow
        Qt::CrossCursor,     // 2 cross
        Qt::IBeamCursor,     // 3 I-beam
        Qt::ArrowCursor,     // 4 icon
        Qt::SizeAllCursor,   // 5 size, four arrows
        Qt::SizeBDiagCursor, // 6 size NE-SW
        Qt::SizeVerCursor,   // 7 size N-S
        Qt::SizeFDiagCursor, // 8 size NW-SE
        Qt::SizeHorCursor,   // 9 size W-E
        Qt::UpArrowCursor,   // 10 up arrow
        Qt::WaitCursor,      // 11 hourglass
        Qt::ForbiddenCursor, // 12 no drop
        Qt::BusyCursor,      // 13 arrow and hourglass
        Qt::WhatsThisCursor, // 14 arrow and question mark
        Qt::SizeAllCursor,   // 15 size all
    };
    const int kind = m_mousePointer;
    if (kind == 99 && !m_mouseIcon.isNull())
        setCursor(QCursor(QPixmap::fromImage(m_mouseIcon)));
    else if (kind >= 1 && kind <= int(std::size(Kinds)))
        setCursor(Kinds[kind - 1]);
    else
        unsetCursor(); // the default (0), as a new box has it: the arrow
}

void cTransPictureBox::setUseSkinTextColour(bool use)
{
    m_UseSkinTextColour = use;
    emit PropertyChanged(QStringLiteral("UseSkinTextColour"));
}

// ---- drawing ---------------------------------------------------------------------------

void cTransPictureBox::ClearSurface()
{
    // The surface's own colour is the button face; with the mask colour taken from the
    // corner, a box without a picture shows only its caption.
    m_image.fill(gdi::ToPixel(gdi::FromQColor(gdi::ToQColor(kButtonFace))));
}

void cTransPictureBox::HoldRepaint(bool hold)
{
    m_repaintHeld = hold;
    if (!hold && m_repaintDue) {
        m_repaintDue = false;
        Repaint();
    }
}

void cTransPictureBox::Repaint()
{
    if (m_repaintHeld) {
        m_repaintDue = true;
        return;
    }
    // The guard comes first: a nested repaint must not blank what the outer one draws.
    if (m_Painting)
        return;
    // A skin applied again hands over the same pictures and captions.
    if (m_lastRepaint && *m_lastRepaint == CurrentInputs()) {
        if (m_SyncTransparentColor)
            emit PropertyChanged(QStringLiteral("TransparentColor"));
        update();
        return;
    }
    m_Painting = true;
    FitImage();
    ClearSurface();
    m_DrawnCaption = m_Caption;
    paintImage();
    if (m_SyncTransparentColor) {
        const gdi::ColorRef corner = gdi::FromPixel(m_image.pixel(0, 0));
        m_TransparentColor = corner;
        emit PropertyChanged(QStringLiteral("TransparentColor"));
    }
    m_shown = QImage();
    m_captionInk = QRegion();
    m_plain = QImage();
    if (!m_DrawnCaption.isEmpty()) {
        m_plain = pindle::KeyedOut(m_image, m_TransparentColor);
        ShowPicBoxText();
    }
    ApplyMask();
    m_composedKey = m_image.cacheKey();
    m_lastRepaint = CurrentInputs();
    update();
    m_Painting = false;
}

bool cTransPictureBox::RepaintInputs::operator==(const RepaintInputs &o) const
{
    const auto sameScale = [](const gdi::Scale &a, const gdi::Scale &b) {
        return a.mode == b.mode && a.userWidth == b.userWidth && a.userHeight == b.userHeight;
    };
    return picture == o.picture && surface == o.surface && size == o.size && style == o.style && caption == o.caption
           && font == o.font && textColour == o.textColour && transparentColour == o.transparentColour
           && syncTransparentColour == o.syncTransparentColour && align == o.align && wordWrap == o.wordWrap
           && sameScale(boxScale, o.boxScale) && sameScale(scale, o.scale);
}

cTransPictureBox::RepaintInputs cTransPictureBox::CurrentInputs() const
{
    // The picture's key changes with its pixels, the surface's with any drawing on it.
    return {m_PictureFile.cacheKey(), m_image.cacheKey(), QSize(width(), height()), m_Style, m_Caption, Font(),
            ForeColor(), m_TransparentColor, m_SyncTransparentColor, m_Align, m_WordWrap, m_boxScale, m_scale};
}

void cTransPictureBox::paintImage()
{
    // Tile sizes are the picture's size in pixels.
    const int w = m_PictureFile.width();
    const int h = m_PictureFile.height();
    if (m_boxScale.mode != gdi::ScalePixels)
        setScaleMode(gdi::ScalePixels);
    if (m_Style == int(STYLES::Repeat) || m_Style == int(STYLES::Stretch))
        m_scale.setMode(gdi::ScalePixels);
    if (m_PictureFile.isNull() || w <= 0 || h <= 0)
        return;
    QPainter p(&m_image);
    switch (m_Style) {
    case int(STYLES::None):
        p.drawImage(0, 0, m_PictureFile);
        break;
    case int(STYLES::Repeat):
        // A brush tiles from the origin at every multiple of the picture's size.
        p.fillRect(m_image.rect(), QBrush(m_PictureFile));
        break;
    case int(STYLES::Stretch):
        p.drawImage(m_image.rect(), m_PictureFile);
        break;
    default:
        break;
    }
}

void cTransPictureBox::ShowPicBoxText()
{
    const gdi::Scale saved = m_scale;
    m_scale.setMode(gdi::ScalePixels);
    const double th = gdi::TextExtent(Font(), m_DrawnCaption).height();
    const unsigned format = CaptionFormat();
    const double sw = m_boxScale.toUnitsX(width(), width());
    const double sh = m_boxScale.toUnitsY(height(), height());
    const QRect rect = CaptionRect(format, th, sw, sh);
    pindle::DrawCaption(m_image, m_dc, m_DrawnCaption, rect, format, m_TransparentColor);
    if (!m_plain.isNull()) {
        const QRect area = rect.intersected(m_image.rect());
        const QImage layer = area.isEmpty() ? QImage() : pindle::CaptionLayer(m_dc, m_DrawnCaption, rect, area, format);
        // The letters' smoothed edges take the mouse too, and nothing else of the caption's box.
        m_captionInk = pindle::InkRegion(layer, area.topLeft(), 1).intersected(m_image.rect());
        // The picture is either opaque or a hole at each pixel, so the caption blended over it
        // here and the whole then over what shows through gives the pixels of the two drawn
        // one after the other, in one blend per paint.
        m_shown = QImage();
        if (!layer.isNull()) {
            m_shown = m_plain.copy();
            QPainter p(&m_shown);
            p.drawImage(area.topLeft(), layer);
        }
    }
    m_scale = saved;
    update();
}

void cTransPictureBox::ApplyMask()
{
    QRegion region;
    bool holes = false;
    m_allHoles = !pindle::OpaqueRegion(m_image, m_TransparentColor, region, holes);
    // The smooth edges of the caption lie just outside its solid pixels.
    if (!m_captionInk.isEmpty() && holes && !m_allHoles)
        region |= m_captionInk;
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

void cTransPictureBox::paintEvent(QPaintEvent *event)
{
    if (m_allHoles)
        return;
    QPainter p(this);
    // The composed picture is see-through outside the mask: only its border needs the clip
    // (the window's mask clips every paint as well).
    const bool composed = !m_shown.isNull() && m_image.cacheKey() == m_composedKey;
    if (!m_mask.isEmpty() && (!composed || BorderStyle() != 0))
        p.setClipRegion(m_mask);
    DrawInBands(p, composed ? m_shown : m_image, event->region());
    PaintBorder(p);
}

void cTransPictureBox::DrawInBands(QPainter &p, const QImage &picture, const QRegion &region)
{
    // Under a clip of many rectangles (the mask) the paint engine blends span by span, one
    // span per row and rectangle, and hands a call of about a hundred spans or more to its
    // worker threads, whose wake-ups cost more than the blend of a box this size. Drawn a
    // band of rows at a time, each with fewer spans, the pixels are the same without them.
    constexpr int MostSpans = 64;
    const int h = picture.height();
    if (region.rectCount() <= 1 || h <= 0) {
        p.drawImage(0, 0, picture);
        return;
    }
    std::vector<int> spans(std::size_t(h), 0);
    for (const QRect &r : region)
        for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), h - 1); ++y)
            ++spans[std::size_t(y)];
    int top = 0, inBand = 0;
    const auto drawBand = [&](int bottom) {
        if (bottom > top)
            p.drawImage(QPoint(0, top), picture, QRect(0, top, picture.width(), bottom - top));
    };
    for (int y = 0; y < h; ++y) {
        const int rowSpans = spans[std::size_t(y)];
        if (inBand > 0 && inBand + rowSpans > MostSpans) {
            drawBand(y);
            top = y;
            inBand = 0;
        }
        if (inBand == 0 && rowSpans == 0) {
            top = y + 1; // nothing of the region on this row
            continue;
        }
        inBand += rowSpans;
    }
    drawBand(h);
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
    Quietly([&] { setPictureFile(bag.ReadProperty("PictureFile", QImage()).value<QImage>()); });
    Quietly([&] { setTransparentColor(pindle::ToColour(bag.ReadProperty("TransparentColor", 0))); });
    Quietly([&] { setBackColor(pindle::ToColour(bag.ReadProperty("BackColor", 0))); });
    Quietly([&] { setStyle(pindle::ToInt(bag.ReadProperty("Style", 1))); });
    Quietly([&] { setSyncTransparentColor(pindle::ToBool(bag.ReadProperty("SyncTransColor", true))); });
    Quietly([&] { setBorderStyle(pindle::ToInt(bag.ReadProperty("BorderStyle", 1))); });
    Quietly([&] {
        const QVariant v = bag.ReadProperty("MouseIcon");
        if (v.isValid())
            setMouseIcon(v.value<QImage>());
    });
    Quietly([&] {
        const QVariant v = bag.ReadProperty("MousePointer");
        if (v.isValid())
            setMousePointer(pindle::ToInt(v));
    });
    ReadWindowKeys(bag);
    Quietly([&] { gdi::SetFont(m_dc, bag.ReadProperty("Font", AmbientFont()).value<QFont>()); });
    Quietly([&] { m_currentX = float(pindle::ToDouble(bag.ReadProperty("CurrentX", 0))); });
    Quietly([&] { m_currentY = float(pindle::ToDouble(bag.ReadProperty("CurrentY", 0))); });
    Quietly([&] { m_boxScale.setMode(std::int16_t(pindle::ToInt(bag.ReadProperty("ScaleMode", 1)))); });
    // A value left out because it equalled its default is that default, applied like any other.
    double scaleWidth = ScaleWidth(), scaleHeight = ScaleHeight();
    Quietly([&] { scaleWidth = pindle::ToDouble(bag.ReadProperty("ScaleWidth", kDefaultScaleWidth)); });
    Quietly([&] { scaleHeight = pindle::ToDouble(bag.ReadProperty("ScaleHeight", kDefaultScaleHeight)); });
    SetUserScale(scaleWidth, scaleHeight);
    Quietly([&] { gdi::SetTextColor(m_dc, pindle::ToColour(bag.ReadProperty("ForeColor", ButtonText))); });
    Quietly([&] { m_UseSkinTextColour = pindle::ToBool(bag.ReadProperty("UseSkinTextColour", true)); });
    ReadCaptionKeys(bag);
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
    bag.WriteProperty("MouseIcon", m_mouseIcon);
    bag.WriteProperty("MousePointer", m_mousePointer);
    WriteWindowKeys(bag);
    bag.WriteProperty("Font", Font(), AmbientFont());
    bag.WriteProperty("CurrentX", m_currentX, 0.0f);
    bag.WriteProperty("CurrentY", m_currentY, 0.0f);
    bag.WriteProperty("ScaleMode", int(m_boxScale.mode), 1);
    bag.WriteProperty("ScaleWidth", ScaleWidth(), kDefaultScaleWidth);
    bag.WriteProperty("ScaleHeight", ScaleHeight(), kDefaultScaleHeight);
    bag.WriteProperty("ForeColor", uint(ForeColor()), uint(ButtonText));
    bag.WriteProperty("UseSkinTextColour", m_UseSkinTextColour, true);
    WriteCaptionKeys(bag);
}
