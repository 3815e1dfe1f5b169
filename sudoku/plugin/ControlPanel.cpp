/*
 * Builds the panel under the board: a digit keypad made of picture boxes, and undo and redo
 * buttons. DigitKeypad keeps its layout and selection in a sudoku::Keypad model (m_model); its
 * setters store a value and emit PropertyChanged, and ReadProperties and WriteProperties move the
 * same values through a property bag. LoadButtons keeps the element-0 templates of its three box
 * lists, asks the model for the button positions, and makes a face, a pressed face and a graphic
 * for each button from copies of the templates. Clicks on those boxes go to the model, whose
 * DigitSelected and HintButton callbacks show the pressed face and raise the keypad's signals.
 * ControlPanel passes the keypad's digit choice and the two buttons' clicks on as its own signals.
 */
#include "ControlPanel.h"

#include "Module.h"

#include <VarnelButton.h>
#include <kelvara/GameInterface.h>
#include <cTransPictureBox.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

namespace tavish {

namespace {
constexpr int Twips = 15;
// Twips to whole pixels, rounded to the nearest: 240 twips is 16 pixels and 45 twips is 3.
int toPx(double twips) { return int(std::nearbyint(twips / Twips)); }

// Buttons as a bit set, left 1, right 2, middle 4, so left and right held together give 3. It
// takes a set: it is given the held buttons in a move and the single changed button in a release.
short buttonOf(Qt::MouseButtons b)
{
    return short((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0));
}

// Modifier bits, Shift 1, Ctrl 2, Alt 4: Ctrl+Shift gives 3.
short shiftOf(Qt::KeyboardModifiers m)
{
    return short((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
}
} // namespace

// A button face: a white image with a rectangle whose outline runs from pixel 1 to pixel w-2 (and
// 1 to h-2), so a one-pixel white margin is left on every side. The pressed flag picks the outline
// and fill colours.
QImage DigitKeypad::Face(bool pressed, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(pressed ? QColor(0x5B, 0x5C, 0x4E) : QColor(0x18, 0x1C, 0x1E));
    p.setBrush(pressed ? QColor(0xFF, 0xF9, 0xC5) : QColor(0xBC, 0xDF, 0xF3));
    p.drawRect(1, 1, w - 3, h - 3);
    return image;
}

// The model's two callbacks are set only after InitProperties has run, so the setters it calls run
// before the callbacks exist.
DigitKeypad::DigitKeypad(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    // The three templates, element 0 of each set, hidden and without a border.
    const auto templ = [&](const char *name, int side, const QImage &face) {
        auto *box = new cTransPictureBox(this);
        box->setObjectName(QString::fromLatin1(name) + QLatin1Char('0'));
        box->hide();
        box->setGeometry(0, 0, side, side);
        // The writes draw once, at the end.
        box->HoldRepaint(true);
        box->setBorderStyle(0);
        box->setStyle(0);
        box->setScaleMode(gdi::ScalePixels);
        box->setSyncTransparentColor(true);
        box->setUseSkinTextColour(false);
        box->setAlign(1);
        if (!face.isNull())
            box->setPictureFile(face);
        box->HoldRepaint(false);
        return box;
    };
    picButton << templ("picButton", 30, Face(false));
    picButtonPressed << templ("picButtonPressed", 30, Face(true));
    // The graphic template is 240 twips, 16 pixels, square, and has no picture.
    picButtonGraphic << templ("picButtonGraphic", toPx(240), QImage());
    InitProperties();
    // Each callback shows the pressed face before anything is raised, so a handler of
    // ButtonSelected or of the forwarded signal already sees the new state on screen.
    m_model.DigitSelected = [this](int d) {
        showPressed();
        emit PropertyChanged(QStringLiteral("ButtonSelected"));
        emit DigitSelected(d);
    };
    m_model.HintButton = [this] {
        showPressed();
        emit PropertyChanged(QStringLiteral("ButtonSelected"));
        emit HintButton();
    };
}

void DigitKeypad::setBackColor(gdi::ColorRef colour)
{
    m_BackColor = colour;
    update();
    emit PropertyChanged(QStringLiteral("BackColor"));
}

// The colour goes into the palette's WindowText, which paintEvent uses for the border.
void DigitKeypad::setForeColor(gdi::ColorRef colour)
{
    m_ForeColor = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, gdi::ToQColor(colour));
    setPalette(pal);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void DigitKeypad::setEnabled(bool on)
{
    QWidget::setEnabled(on);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void DigitKeypad::setFont(const QFont &f)
{
    QWidget::setFont(f);
    emit PropertyChanged(QStringLiteral("Font"));
}

void DigitKeypad::setBackStyle(int style)
{
    m_BackStyle = short(style);
    update();
    emit PropertyChanged(QStringLiteral("BackStyle"));
}

void DigitKeypad::setBorderStyle(int style)
{
    m_BorderStyle = short(style);
    update();
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

// The layout defaults come from a newly made sudoku::Keypad. ReadProperties and WriteProperties
// pass the same fresh values as their defaults, so all three agree on them.
void DigitKeypad::InitProperties()
{
    const sudoku::Keypad fresh;
    setNumButtons(fresh.NumButtons);
    setDigitMode(fresh.DigitMode);
    setNumAcross(fresh.NumAcross);
    setNewHeight(float(fresh.NewHeight));
    setNewWidth(float(fresh.NewWidth));
    setBorder(float(fresh.Border));
    m_model.StoreButton(0);
    setBackColor(SysButtonFace);
    setForeColor(SysButtonText);
    setEnabled(true);
    setFont(parentWidget() ? parentWidget()->font() : QWidget::font()); // the container's
    setBackStyle(1);
    setBorderStyle(0);
}

// The layout values are read before ButtonSelected and Border, and each one goes through its
// setter. The selection goes through StoreButton, as it does in InitProperties.
void DigitKeypad::ReadProperties(const PropertyBag &bag)
{
    const sudoku::Keypad fresh;
    setBackColor(pindle::ToColour(bag.ReadProperty(QStringLiteral("BackColor"), SysButtonFace)));
    setForeColor(pindle::ToColour(bag.ReadProperty(QStringLiteral("ForeColor"), SysButtonText)));
    setEnabled(pindle::ToBool(bag.ReadProperty(QStringLiteral("Enabled"), true)));
    const QFont ambient = parentWidget() ? parentWidget()->font() : QWidget::font();
    setFont(bag.ReadProperty(QStringLiteral("Font"), ambient).value<QFont>());
    setBackStyle(pindle::ToInt(bag.ReadProperty(QStringLiteral("BackStyle"), 1)));
    setBorderStyle(pindle::ToInt(bag.ReadProperty(QStringLiteral("BorderStyle"), 0)));
    setNumButtons(pindle::ToInt(bag.ReadProperty(QStringLiteral("NumButtons"), fresh.NumButtons)));
    setDigitMode(pindle::ToInt(bag.ReadProperty(QStringLiteral("DigitMode"), fresh.DigitMode)));
    setNumAcross(pindle::ToInt(bag.ReadProperty(QStringLiteral("NumAcross"), fresh.NumAcross)));
    setNewHeight(float(pindle::ToDouble(bag.ReadProperty(QStringLiteral("NewHeight"), fresh.NewHeight))));
    setNewWidth(float(pindle::ToDouble(bag.ReadProperty(QStringLiteral("NewWidth"), fresh.NewWidth))));
    // Straight into the field: no button changes and nothing is raised.
    m_model.StoreButton(pindle::ToInt(bag.ReadProperty(QStringLiteral("ButtonSelected"), 0)));
    setBorder(float(pindle::ToDouble(bag.ReadProperty(QStringLiteral("Border"), fresh.Border))));
}

void DigitKeypad::WriteProperties(PropertyBag &bag) const
{
    const sudoku::Keypad fresh;
    bag.WriteProperty(QStringLiteral("BackColor"), uint(m_BackColor), uint(SysButtonFace));
    bag.WriteProperty(QStringLiteral("ForeColor"), uint(m_ForeColor), uint(SysButtonText));
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("Font"), Font());
    bag.WriteProperty(QStringLiteral("BackStyle"), m_BackStyle, 1);
    bag.WriteProperty(QStringLiteral("BorderStyle"), m_BorderStyle, 0);
    bag.WriteProperty(QStringLiteral("NumButtons"), NumButtons(), fresh.NumButtons);
    bag.WriteProperty(QStringLiteral("DigitMode"), DigitMode(), fresh.DigitMode);
    bag.WriteProperty(QStringLiteral("NumAcross"), NumAcross(), fresh.NumAcross);
    bag.WriteProperty(QStringLiteral("NewHeight"), double(NewHeight()), fresh.NewHeight);
    bag.WriteProperty(QStringLiteral("NewWidth"), double(NewWidth()), fresh.NewWidth);
    bag.WriteProperty(QStringLiteral("ButtonSelected"), m_model.StoredButton(), 0);
    bag.WriteProperty(QStringLiteral("Border"), double(Border()), fresh.Border);
}

// A digit of 0 stores one past the last button. With 9 buttons it stores 10, so no digit button
// from 1 to 9 matches it.
void DigitKeypad::ShowSelection(int digit)
{
    m_model.StoreButton(digit == 0 ? m_model.NumButtons + 1 : digit);
    showPressed();
}

// Exactly one button, the pressed one, shows its pressed face, and every other button shows its
// plain face. A pressed face gets its font and caption only at its first showing, found by its
// empty caption, because loadButtonBoxes leaves them unset.
void DigitKeypad::showPressed()
{
    const int pressed = m_model.PressedButton();
    for (int i = 1; i < picButton.size(); ++i) {
        cTransPictureBox *down = picButtonPressed[i];
        if (i == pressed && down->Caption().isEmpty()) {
            down->setFont(font());
            down->setCaption(DigitText(i));
        }
        picButton[i]->setVisible(i != pressed);
        down->setVisible(i == pressed);
    }
}

// Makes a hidden box named name plus index, as large as the template and with its settings. The
// box is left held, so the caller must call HoldRepaint(false) on it.
cTransPictureBox *DigitKeypad::copyOf(cTransPictureBox *templ, int index, const char *name)
{
    auto *box = new cTransPictureBox(this);
    box->setObjectName(QString::fromLatin1(name) + QString::number(index));
    box->hide();
    box->resize(templ->size());
    // Only what differs from a new box is written, and the box is drawn once its caller
    // has written the rest (HoldRepaint(false)).
    box->HoldRepaint(true);
    if (box->BorderStyle() != templ->BorderStyle())
        box->setBorderStyle(templ->BorderStyle());
    if (box->Style() != templ->Style())
        box->setStyle(templ->Style());
    if (box->ScaleMode() != templ->ScaleMode())
        box->setScaleMode(templ->ScaleMode());
    if (box->SyncTransparentColor() != templ->SyncTransparentColor())
        box->setSyncTransparentColor(templ->SyncTransparentColor());
    if (box->UseSkinTextColour() != templ->UseSkinTextColour())
        box->setUseSkinTextColour(templ->UseSkinTextColour());
    if (box->Align() != templ->Align())
        box->setAlign(templ->Align());
    if (!templ->PictureFile().isNull())
        box->setPictureFile(templ->PictureFile());
    return box;
}

// Deletes buttons 1 onwards in all three lists, keeping the templates at index 0, then rebuilds
// them. A failure is shown in a message box and does not end the rebuild's caller.
void DigitKeypad::LoadButtons()
{
    // Built out of sight: shown once, the buttons are laid out and entered in one go.
    const bool shown = isVisible();
    if (shown)
        hide();
    for (int i = 1; i < picButton.size(); ++i) {
        delete picButton[i];
        delete picButtonPressed[i];
        delete picButtonGraphic[i];
    }
    picButton.resize(1);
    picButtonPressed.resize(1);
    picButtonGraphic.resize(1);
    try {
        loadButtonBoxes();
    } catch (const std::exception &e) {
        // The platform's own box: the keypad knows no framework. The buttons made so far stay.
        ButtonsErrorBox(this, QString::fromUtf8(e.what()))->exec();
    }
    if (shown)
        show();
    // The faces were held through their first showing too, which redraws them at their size:
    // each is drawn once now.
    for (int i = 1; i < picButton.size(); ++i)
        picButton[i]->HoldRepaint(false);
}

// The returned pointer owns the box. LoadButtons runs exec on it, and the box is destroyed at the
// end of that statement.
std::unique_ptr<QMessageBox> DigitKeypad::ButtonsErrorBox(QWidget *parent, const QString &description)
{
    // A plain box: no icon, one OK button.
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QCoreApplication::applicationName(),
                                             QStringLiteral("Error loading buttons: ") + description, QMessageBox::Ok,
                                             parent);
    return box;
}

// The model returns one position in twips for each button, and button i sits at places[i-1]. The
// pressed face and the graphic are released here. The plain face stays held until LoadButtons has
// shown the keypad.
void DigitKeypad::loadButtonBoxes()
{
    const auto places = m_model.LoadButtons();
    for (int i = 1; i <= int(places.size()); ++i) {
        const QPoint at(toPx(places[size_t(i - 1)].left), toPx(places[size_t(i - 1)].top));
        const QString caption = DigitText(i);
        cTransPictureBox *face = copyOf(picButton[0], i, "picButton");
        cTransPictureBox *pressed = copyOf(picButtonPressed[0], i, "picButtonPressed");
        cTransPictureBox *graphic = copyOf(picButtonGraphic[0], i, "picButtonGraphic");
        face->move(at);
        face->setFont(font());
        face->setCaption(caption);
        // A pressed face gets its font and caption when it is first shown: each write
        // redraws the box, and most pressed faces are never seen.
        pressed->move(at);
        pressed->HoldRepaint(false);
        graphic->HoldRepaint(false);
        face->show();
        // Each of the three boxes of button i hands the same i to the model.
        connect(face, &cTransPictureBox::Click, this, [this, i] { m_model.SetButtonSelected(i); });
        connect(graphic, &cTransPictureBox::Click, this, [this, i] { m_model.SetButtonSelected(i); });
        // The lit key chooses its digit again: a click on a grey cell may have chosen another
        // digit while the keypad still shows this one.
        connect(pressed, &cTransPictureBox::Click, this, [this, i] { m_model.SetButtonSelected(i); });
        picButton << face;
        picButtonPressed << pressed;
        picButtonGraphic << graphic;
    }
    // The keypad's size comes from the model's NewWidth and NewHeight, in twips, as the model last
    // left them.
    resize(toPx(m_model.NewWidth), toPx(m_model.NewHeight));
}

void DigitKeypad::mouseReleaseEvent(QMouseEvent *event)
{
    // Positions are reported in twips: 10 pixels is reported as 150.
    const QPointF at = event->position() * Twips;
    emit MouseUp(buttonOf(event->button()), shiftOf(event->modifiers()), float(at.x()), float(at.y()));
    // Click is raised only for a left release inside the keypad, so a press dragged off the keypad
    // raises no Click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void DigitKeypad::mouseDoubleClickEvent(QMouseEvent *) { emit DblClick(); }

void DigitKeypad::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position() * Twips;
    emit MouseMove(buttonOf(event->buttons()), shiftOf(event->modifiers()), float(at.x()), float(at.y()));
}

void DigitKeypad::keyPressEvent(QKeyEvent *event)
{
    // The key code is cut to a short. KeyPress is called only for text of exactly one character
    // below 128.
    short code = short(event->key()), shift = shiftOf(event->modifiers());
    emit KeyDown(code, shift);
    const QString text = event->text();
    if (text.size() == 1 && text[0].unicode() < 128)
        KeyPress(text[0].unicode());
}

void DigitKeypad::keyReleaseEvent(QKeyEvent *event)
{
    short code = short(event->key()), shift = shiftOf(event->modifiers());
    emit KeyUp(code, shift);
}

// With back style 0 and border style 0 nothing is drawn. Otherwise the back colour fills the
// keypad, and the border is a one-pixel outline in the WindowText colour along its inner edge.
void DigitKeypad::paintEvent(QPaintEvent *)
{
    if (m_BackStyle == 0 && m_BorderStyle == 0)
        return;
    QPainter p(this);
    if (m_BackStyle != 0)
        p.fillRect(rect(), gdi::ToQColor(m_BackColor));
    if (m_BorderStyle != 0) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// The panel is sized from its design size in twips. The strip is 540 twips, 36 pixels, tall.
ControlPanel::ControlPanel(QWidget *parent) : QWidget(parent)
{
    resize(toPx(DesignWidth), toPx(DesignHeight));
    setAutoFillBackground(false);
    // The strip behind the keypad, in the window colour, as wide as the panel.
    m_picButtons = new QWidget(this);
    m_picButtons->setObjectName(QStringLiteral("picButtons"));
    m_picButtons->setAutoFillBackground(true);
    QPalette strip = m_picButtons->palette();
    strip.setColor(QPalette::Window, gdi::ToQColor(0x80000005));
    m_picButtons->setPalette(strip);
    m_picButtons->setGeometry(0, 0, width(), toPx(540));

    ctlButtons1 = new DigitKeypad(this);
    ctlButtons1->setObjectName(QStringLiteral("ctlButtons1"));
    // With back style 0 the keypad paints no background of its own.
    ctlButtons1->setBackStyle(0);
    QFont keys(QStringLiteral("Tahoma"));
    keys.setPointSizeF(14.25);
    keys.setBold(true);
    ctlButtons1->setFont(keys);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    const auto makeButton = [&] {
        auto *b = new VarnelButton(this);
        // Undo and Redo are 900 by 345 twips, 60 by 23 pixels, with their tops 75 twips, 5 pixels,
        // down. Their faces are drawn 60 by 24.
        b->setGeometry(0, toPx(75), toPx(900), toPx(345));
        b->setFont(font);
        b->setPictureUp(DigitKeypad::Face(false, 60, 24));
        b->setPictureDown(DigitKeypad::Face(true, 60, 24));
        return b;
    };
    ctlUndo = makeButton();
    ctlUndo->setObjectName(QStringLiteral("ctlUndo"));
    ctlRedo = makeButton();
    ctlRedo->setObjectName(QStringLiteral("ctlRedo"));
    connect(ctlButtons1, &DigitKeypad::DigitSelected, this, &ControlPanel::DigitSelected);
    connect(ctlUndo, &VarnelButton::Click, this, &ControlPanel::UndoClicked);
    connect(ctlRedo, &VarnelButton::Click, this, &ControlPanel::RedoClicked);
}

// The strip follows the panel's width and keeps its own height.
void ControlPanel::resizeEvent(QResizeEvent *) { m_picButtons->resize(width(), m_picButtons->height()); }

void ControlPanel::SetStrings()
{
    IQuorraFramework *f = module().FrameworkRef;
    ctlUndo->setCaption(f ? f->LangString(QStringLiteral("undo")) : QString());
    ctlRedo->setCaption(f ? f->LangString(QStringLiteral("redo")) : QString());
}

// The settings go in before LoadButtons, which builds the buttons from them. The keypad then sits
// 45 twips, 3 pixels, from the left. Redo is placed 120 twips, 8 pixels, from the right edge, and
// Undo 45 twips left of Redo, so Redo must be moved first.
void ControlPanel::BuildKeypad(int numButtons, int digitMode)
{
    SetStrings();
    ctlButtons1->setNumAcross(10);
    ctlButtons1->setBorder(30);
    ctlButtons1->setDigitMode(digitMode);
    ctlButtons1->setNumButtons(numButtons);
    ctlButtons1->LoadButtons();
    ctlButtons1->move(toPx(45), 0);
    ctlRedo->move(width() - ctlRedo->width() - toPx(120), ctlRedo->y());
    ctlUndo->move(ctlRedo->x() - ctlUndo->width() - toPx(45), ctlUndo->y());
}

} // namespace tavish
