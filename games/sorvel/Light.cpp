/*
 * A lamp widget that shows a lit or an unlit picture and takes left clicks. Draw paints the chosen
 * picture onto a hidden picture surface, copies it into an ARGB image and makes every pixel of the
 * top-left pixel's colour alpha 0; that image is both what paintEvent draws and the source of the
 * widget's mask. The setters only store a value and emit PropertyChanged, so a change to LightOn
 * shows only after the next Draw. The one timer, started at construction and restarted by Flash,
 * calls Clear, which stops it again. A click counts only while the library-wide input flag is on.
 */
#include "Light.h"

#include <QApplication>
#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace sorvel {

namespace {

// Shared by every lamp in the library; it starts off, so no lamp takes clicks until
// SetInputFlag(true) is called.
bool g_inputFlag = false;

// The colour the lamp pictures are laid on: the game area's white, so their soft edges
// blend into it.
constexpr gdi::ColorRef kPictureGround = gdi::Rgb(255, 255, 255);

} // namespace

void SetInputFlag(bool on)
{
    g_inputFlag = on;
}

bool InputFlag()
{
    return g_inputFlag;
}

Light::Light(QWidget *parent)
    : QWidget(parent), m_picLight(new gdi::PictureSurface(this)), m_tmrFlash(new QTimer(this))
{
    m_picLight->setObjectName(QStringLiteral("picLight"));
    m_tmrFlash->setObjectName(QStringLiteral("tmrFlash"));
    m_picLight->setBackColor(kPictureGround);
    m_picLight->resize(Side, Side);
    // The surface stays hidden: it only composes the picture that Draw copies into m_picture.
    m_picLight->hide();
    m_Font = AmbientFont();
    // Clear stops the timer as well as unlighting the lamp, so each start of the timer clears the
    // lamp once.
    connect(m_tmrFlash, &QTimer::timeout, this, &Light::Clear);
    // As the form has it: running, so a new lamp clears itself once.
    m_tmrFlash->start(FirstFlashMs);
    // The widget has the surface's size, so the copy made in Draw covers the whole widget.
    resize(Side, Side);
}

Light::~Light() = default;

QFont Light::AmbientFont() const
{
    // Without a parent, the application's font is used instead.
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void Light::setBackColor(gdi::ColorRef colour)
{
    m_BackColor = colour;
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void Light::setForeColor(gdi::ColorRef colour)
{
    m_ForeColor = colour;
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void Light::setEnabled(bool enabled)
{
    m_Enabled = enabled;
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void Light::setFont(const QFont &font)
{
    m_Font = font;
    emit PropertyChanged(QStringLiteral("Font"));
}

void Light::setBackStyle(int style)
{
    // Narrowed to short, as the field is; a value outside short's range wraps.
    m_BackStyle = short(style);
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

void Light::setBorderStyle(int style)
{
    m_BorderStyle = short(style);
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

void Light::setColour(int colour)
{
    m_Colour = colour;
    emit PropertyChanged(QStringLiteral("Colour"));
}

void Light::setLightOn(bool on)
{
    // Nothing is redrawn here; the picture changes only when Draw is called.
    m_LightOn = on;
    emit PropertyChanged(QStringLiteral("LightOn"));
}

void Light::Draw()
{
    m_picture = QImage();
    m_picLight->Cls();
    // With no picture set for this state, the surface is only cleared.
    const QImage &source = m_LightOn ? m_PicOn : m_PicOff;
    if (!source.isNull()) {
        QPainter g(&m_picLight->image());
        g.drawImage(0, 0, source);
    }
    m_picLight->update();

    // The top-left pixel's colour is see-through, to the eye and to the mouse.
    const QImage &drawn = m_picLight->image();
    // The key is read after drawing, so a picture whose corner is see-through takes the surface's
    // white. Every pixel of exactly that colour, inside the lamp too, becomes alpha 0.
    const QRgb key = drawn.pixel(0, 0);
    m_maskColor = gdi::FromPixel(key);
    // Converting to ARGB32 lets each scan line be walked as QRgb values and the alpha written.
    m_picture = drawn.copy(0, 0, m_picLight->width(), m_picLight->height()).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < m_picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_picture.scanLine(y));
        for (int x = 0; x < m_picture.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    // The outline changes only with the picture.
    const qint64 maskKey = source.cacheKey() ^ (qint64(key) << 32);
    if (maskKey != m_maskKey) {
        m_maskKey = maskKey;
        // Pixels at alpha 0 fall outside the mask, so they neither paint nor take the mouse, and
        // clicks there reach whatever lies behind.
        setMask(QBitmap::fromImage(m_picture.createAlphaMask()));
    }
    update();
}

void Light::Flash()
{
    setLightOn(true);
    Draw();
    // A flash of no time never ends by itself, as a timer of interval 0 never fires.
    if (m_OnTime > 0)
        m_tmrFlash->start(m_OnTime);
    else
        m_tmrFlash->stop();
}

void Light::Clear()
{
    setLightOn(false);
    Draw();
    // QTimer repeats by default, so without this stop the lamp would go on clearing itself at
    // every interval.
    m_tmrFlash->stop();
}

// These match the member initialisers and WriteProperties' defaults. OnTime and the pictures are
// not touched.
void Light::InitProperties()
{
    m_BackColor = 0;
    m_ForeColor = 0;
    m_Enabled = false;
    m_Font = AmbientFont();
    m_BackStyle = 0;
    m_BorderStyle = 0;
    m_Colour = 1;
    m_LightOn = false;
}

void Light::ReadProperties(const PropertyBag &bag)
{
    // The second argument is the value used when the bag holds no such key.
    m_BackColor = pindle::ToColour(bag.ReadProperty(QStringLiteral("BackColor"), 0));
    m_ForeColor = pindle::ToColour(bag.ReadProperty(QStringLiteral("ForeColor"), 0));
    m_Enabled = pindle::ToBool(bag.ReadProperty(QStringLiteral("Enabled"), false));
    m_Font = bag.ReadProperty(QStringLiteral("Font"), AmbientFont()).value<QFont>();
    m_BackStyle = short(pindle::ToInt(bag.ReadProperty(QStringLiteral("BackStyle"), 0)));
    m_BorderStyle = short(pindle::ToInt(bag.ReadProperty(QStringLiteral("BorderStyle"), 0)));
    m_Colour = pindle::ToInt(bag.ReadProperty(QStringLiteral("Colour"), 1));
    m_LightOn = pindle::ToBool(bag.ReadProperty(QStringLiteral("LightOn"), false));
}

void Light::WriteProperties(PropertyBag &bag) const
{
    // The third argument is the default: a value equal to it is left out of the bag, so a lamp
    // with its defaults saves nothing. A font equal to the container's is not saved either.
    bag.WriteProperty(QStringLiteral("BackColor"), uint(m_BackColor), 0u);
    bag.WriteProperty(QStringLiteral("ForeColor"), uint(m_ForeColor), 0u);
    bag.WriteProperty(QStringLiteral("Enabled"), m_Enabled, false);
    bag.WriteProperty(QStringLiteral("Font"), m_Font, AmbientFont());
    bag.WriteProperty(QStringLiteral("BackStyle"), int(m_BackStyle), 0);
    bag.WriteProperty(QStringLiteral("BorderStyle"), int(m_BorderStyle), 0);
    bag.WriteProperty(QStringLiteral("Colour"), m_Colour, 1);
    bag.WriteProperty(QStringLiteral("LightOn"), m_LightOn, false);
}

void Light::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Before the first Draw, m_picture is null and nothing is painted.
    p.drawImage(0, 0, m_picture);
}

void Light::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms the click; the release decides.
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void Light::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    // Disarmed before the checks, so a release outside the lamp also cancels the press.
    m_pressed = false;
    // A release dragged off the lamp, or one made while the game is not listening, does nothing.
    if (!rect().contains(event->position().toPoint()) || !InputFlag())
        return;
    // The lamp is lit before Click is raised, so handlers already see LightOn.
    Flash();
    emit Click();
}

void Light::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Disarms the click, so the release that follows a double click lights nothing.
    m_pressed = false;
    event->accept();
}

} // namespace sorvel
