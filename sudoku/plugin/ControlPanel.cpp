#include "ControlPanel.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>

#include <QPainter>

namespace tavish {

namespace {
constexpr int Twips = 15;
int toPx(double twips) { return int(std::nearbyint(twips / Twips)); }
} // namespace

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

DigitKeypad::DigitKeypad(QWidget *parent) : QWidget(parent)
{
    m_font = QFont(QStringLiteral("Tahoma"));
    m_font.setPointSizeF(14.25);
    m_font.setBold(true);
    m_model.DigitSelected = [this](int d) {
        showPressed();
        emit DigitSelected(d);
    };
    m_model.HintButton = [this] { showPressed(); };
}

void DigitKeypad::showPressed()
{
    const int pressed = m_model.PressedButton();
    for (int i = 1; i <= picButton.size(); ++i) {
        picButton[i - 1]->setVisible(i != pressed);
        picButtonPressed[i - 1]->setVisible(i == pressed);
    }
}

void DigitKeypad::LoadButtons()
{
    qDeleteAll(picButton);
    qDeleteAll(picButtonPressed);
    picButton.clear();
    picButtonPressed.clear();
    const QImage up = Face(false), down = Face(true);
    const auto places = m_model.LoadButtons();
    for (int i = 1; i <= int(places.size()); ++i) {
        const auto make = [&](const QImage &face, bool visible) {
            auto *box = new cTransPictureBox(this);
            box->setBorderStyle(0);
            box->setStyle(0);
            box->setSyncTransparentColor(true);
            box->setUseSkinTextColour(false);
            box->setPictureFile(face);
            box->setGeometry(toPx(places[size_t(i - 1)].left), toPx(places[size_t(i - 1)].top), 30, 30);
            box->setFont(m_font);
            box->setAlign(1);
            box->setCaption(QString::fromStdString(m_model.DigitText(i)));
            box->setVisible(visible);
            box->setObjectName(QStringLiteral("%1%2").arg(visible ? "picButton" : "picButtonPressed").arg(i));
            connect(box, &cTransPictureBox::Click, this, [this, i] { m_model.SetButtonSelected(i); });
            return box;
        };
        picButton << make(up, true);
        picButtonPressed << make(down, false);
    }
    resize(toPx(m_model.NewWidth), toPx(m_model.NewHeight));
}

ControlPanel::ControlPanel(QWidget *parent) : QWidget(parent)
{
    resize(toPx(DesignWidth), toPx(DesignHeight));
    setAutoFillBackground(false);
    ctlButtons1 = new DigitKeypad(this);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    const auto makeButton = [&] {
        auto *b = new VarnelButton(this);
        b->setGeometry(0, toPx(75), toPx(900), toPx(345));
        b->setFont(font);
        b->setPictureUp(DigitKeypad::Face(false, b->width(), b->height()));
        b->setPictureDown(DigitKeypad::Face(true, b->width(), b->height()));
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

void ControlPanel::BuildKeypad(int numButtons, int digitMode, const QString &undo, const QString &redo)
{
    ctlUndo->setCaption(undo);
    ctlRedo->setCaption(redo);
    sudoku::Keypad &k = ctlButtons1->model();
    k.NumAcross = 10;
    k.Border = 30;
    k.DigitMode = digitMode;
    k.NumButtons = numButtons;
    ctlButtons1->LoadButtons();
    ctlButtons1->move(toPx(45), 0);
    ctlRedo->move(width() - ctlRedo->width() - toPx(120), ctlRedo->y());
    ctlUndo->move(ctlRedo->x() - ctlUndo->width() - toPx(45), ctlUndo->y());
}

} // namespace tavish
