/*
 * Builds the button from two picture boxes laid over its whole area, only one shown at a time, and
 * a 100 ms timer. Mouse events from either face call Press, which in toggle mode flips Value at
 * once and otherwise shows the down face and starts the timer, whose Tick restores the up face and
 * raises Click. Font, caption and fore colour go to both faces, and Font and Caption are read back
 * from the up face. Each setter raises PropertyChanged with the property's name.
 */
#include "VarnelButton.h"

#include "cTransPictureBox.h"

#include <QApplication>
#include <QTimer>

namespace {

QImage Placeholder()
{
    // Matches the button's starting size set in the constructor.
    QImage face(60, 37, QImage::Format_RGB32);
    face.fill(gdi::ToPixel(0x00D8E9EC));
    return face;
}

QFont FaceFont()
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setPointSizeF(8.25);
    return f;
}

} // namespace

VarnelButton::VarnelButton(QWidget *parent)
    : QWidget(parent), m_picUp(new cTransPictureBox(this)), m_picDown(new cTransPictureBox(this)),
      m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);
    // Repeating, but Tick stops it on its first timeout, so each press gives one Click.
    m_timer->setSingleShot(false);
    m_picUp->setObjectName(QStringLiteral("picUp"));
    m_picDown->setObjectName(QStringLiteral("picDown"));
    SetupFace(m_picUp);
    SetupFace(m_picDown);
    // The up face shows first; ShowFace swaps the two later.
    m_picDown->hide();
    connect(m_timer, &QTimer::timeout, this, &VarnelButton::Tick);
    // A double click on the up face counts as a further press, and a mouse-down presses at once
    // without waiting for the release.
    connect(m_picUp, &cTransPictureBox::DblClick, this, &VarnelButton::Press);
    connect(m_picUp, &cTransPictureBox::MouseDown, this, [this] { Press(); });
    connect(m_picDown, &cTransPictureBox::Click, this, &VarnelButton::Press);
    connect(m_picDown, &cTransPictureBox::MouseDown, this, [this] { Press(); });
    // The faces took the size the widget had before this call; the new size reaches them through
    // resizeEvent.
    resize(60, 37);
}

void VarnelButton::SetupFace(cTransPictureBox *face)
{
    // The faces are the button's pictures: the button, not a face, is what takes the focus.
    face->setFocusPolicy(Qt::NoFocus);
    face->setBorderStyle(0);
    face->setSyncTransparentColor(true);
    face->setTransparentColor(0x00DEEFEF);
    face->setAlign(1);
    face->setScaleMode(gdi::ScalePixels);
    face->setFont(FaceFont());
    face->setStyle(0);
    face->setPictureFile(Placeholder());
    face->setGeometry(0, 0, width(), height());
}

void VarnelButton::setBackColor(gdi::ColorRef colour)
{
    // Only stored: neither face is given the back colour.
    m_BackColor = colour;
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void VarnelButton::setForeColor(gdi::ColorRef colour)
{
    m_ForeColor = colour;
    m_picUp->setForeColor(colour);
    m_picDown->setForeColor(colour);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void VarnelButton::setEnabled(bool enabled)
{
    m_Enabled = enabled;
    emit PropertyChanged(QStringLiteral("Enabled"));
}

QFont VarnelButton::Font() const { return m_picUp->Font(); }

void VarnelButton::setFont(const QFont &font)
{
    m_picUp->setFont(font);
    m_picDown->setFont(font);
    emit PropertyChanged(QStringLiteral("Font"));
}

void VarnelButton::setBackStyle(int style)
{
    m_BackStyle = short(style);
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

void VarnelButton::setBorderStyle(int style)
{
    m_BorderStyle = short(style);
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

QString VarnelButton::Caption() const { return m_picUp->Caption(); }

void VarnelButton::setCaption(const QString &caption)
{
    m_Caption = caption;
    m_picUp->setCaption(caption);
    m_picDown->setCaption(caption);
    emit PropertyChanged(QStringLiteral("Caption"));
}

void VarnelButton::setToggle(bool toggle)
{
    m_Toggle = toggle;
    emit PropertyChanged(QStringLiteral("Toggle"));
}

void VarnelButton::setValue(int value)
{
    // Outside toggle mode the call changes nothing, not even the stored value.
    if (!m_Toggle)
        return;
    m_Value = value;
    // Any nonzero value shows the down face and is stored as given: 5 stays 5.
    ShowFace(value != 0);
    emit PropertyChanged(QStringLiteral("Value"));
}

QImage VarnelButton::PictureUp() const { return m_picUp->PictureFile(); }

void VarnelButton::setPictureUp(const QImage &picture)
{
    m_picUp->setPictureFile(picture);
    emit PropertyChanged(QStringLiteral("PictureUp"));
}

QImage VarnelButton::PictureDown() const { return m_picDown->PictureFile(); }

void VarnelButton::setPictureDown(const QImage &picture)
{
    m_picDown->setPictureFile(picture);
    emit PropertyChanged(QStringLiteral("PictureDown"));
}

void VarnelButton::ShowFace(bool down)
{
    if (down) {
        m_picDown->show();
        m_picUp->hide();
    } else {
        m_picUp->show();
        m_picDown->hide();
    }
}

void VarnelButton::Press()
{
    if (!m_Enabled)
        return;
    if (m_Toggle) {
        // Flips between 0 and 1: setValue stores the new value and raises PropertyChanged before
        // Click.
        if (m_Value != 0) {
            ShowFace(false);
            setValue(0);
        } else {
            ShowFace(true);
            setValue(1);
        }
        emit Click();
        return;
    }
    // The down face shows at the next paint; Click follows on the timer. Enabling a timer
    // that already runs does not restart it, so a press under way still clicks on time.
    if (!m_timer->isActive())
        m_timer->start();
    ShowFace(true);
}

void VarnelButton::Tick()
{
    // Stopping here lets the next Press start the timer afresh.
    m_timer->stop();
    ShowFace(false);
    emit Click();
}

void VarnelButton::resizeEvent(QResizeEvent *)
{
    // A hidden widget gets this only when shown; the faces follow then.
    m_picUp->setGeometry(0, 0, width(), height());
    m_picDown->setGeometry(0, 0, width(), height());
}

void VarnelButton::InitProperties()
{
    // Sets the fields directly, so no PropertyChanged is raised and the faces keep their caption
    // and colours.
    m_BackColor = 0;
    m_ForeColor = 0;
    m_Enabled = true;
    // Takes the ambient font: the parent's, or the application's when there is no parent.
    QWidget::setFont(parentWidget() ? parentWidget()->font() : QApplication::font());
    m_BackStyle = 0;
    m_BorderStyle = 0;
    m_Caption.clear();
    m_Toggle = false;
    m_Value = 0;
}

void VarnelButton::ReadProperties(const PropertyBag &bag)
{
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    // Each default matches the one WriteProperties uses, so a key left out because it held its
    // default reads back the same value.
    m_BackColor = pindle::ToColour(bag.ReadProperty("BackColor", 0));
    // Goes through the setter so both faces get the colour; BackColor only sets the field.
    setForeColor(pindle::ToColour(bag.ReadProperty("ForeColor", 0)));
    m_Enabled = pindle::ToBool(bag.ReadProperty("Enabled", true));
    // Font and Caption are applied to each face, as they are kept on the faces rather than on the
    // button.
    m_picUp->setFont(bag.ReadProperty("Font", ambient).value<QFont>());
    m_picDown->setFont(bag.ReadProperty("Font", ambient).value<QFont>());
    m_BackStyle = short(pindle::ToInt(bag.ReadProperty("BackStyle", 0)));
    m_BorderStyle = short(pindle::ToInt(bag.ReadProperty("BorderStyle", 0)));
    m_picUp->setCaption(pindle::ToText(bag.ReadProperty("Caption", QString())));
    m_picDown->setCaption(pindle::ToText(bag.ReadProperty("Caption", QString())));
    m_Toggle = pindle::ToBool(bag.ReadProperty("Toggle", false));
    m_Value = pindle::ToInt(bag.ReadProperty("Value", 0));
    m_picUp->setPictureFile(bag.ReadProperty("PictureUp", QImage()).value<QImage>());
    m_picDown->setPictureFile(bag.ReadProperty("PictureDown", QImage()).value<QImage>());
}

void VarnelButton::WriteProperties(PropertyBag &bag) const
{
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    // Values equal to the defaults given here are not stored, and the Font default is the ambient
    // font, so a button using its container's font stores no Font.
    bag.WriteProperty("BackColor", uint(m_BackColor), 0u);
    bag.WriteProperty("ForeColor", uint(m_ForeColor), 0u);
    bag.WriteProperty("Enabled", m_Enabled, true);
    bag.WriteProperty("Font", Font(), ambient);
    bag.WriteProperty("BackStyle", int(m_BackStyle), 0);
    bag.WriteProperty("BorderStyle", int(m_BorderStyle), 0);
    bag.WriteProperty("Caption", m_picUp->Caption(), QString());
    bag.WriteProperty("Toggle", m_Toggle, false);
    bag.WriteProperty("Value", m_Value, 0);
    // An image equal to "no picture" is the null image.
    if (!PictureUp().isNull())
        bag.WriteProperty("PictureUp", PictureUp());
    if (!PictureDown().isNull())
        bag.WriteProperty("PictureDown", PictureDown());
}
