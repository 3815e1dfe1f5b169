// Key events of the picture box, the label and the subclassed window carry the platform's
// virtual-key codes; the picture box and the label take the focus to get them.
#include "SmartSubClass.h"
#include "TransLabel.h"
#include "cTransPictureBox.h"
#include "msg/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

TEST(KeyCodes, ControlsAndSubclassingGiveVirtualKeyCodes)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        int code;
        short shift;
    } cases[] = {
        {Qt::Key_Return, {}, "\r", 13, 0},
        {Qt::Key_Escape, {}, "\x1b", 27, 0},
        {Qt::Key_Left, {}, "", 37, 0},
        {Qt::Key_F1, {}, "", 112, 0},
        {Qt::Key_A, Qt::ShiftModifier, "A", 65, 1},
        {Qt::Key_Delete, Qt::ControlModifier, "", 46, 2},
        {Qt::Key_5, Qt::KeypadModifier, "5", 0x65, 0},
    };

    cTransPictureBox box;
    TransLabel label;
    QWidget plain;
    SmartSubClass ssc;
    ASSERT_TRUE(ssc.SubClassHwnd(msg::HandleOf(&plain), true));
    QList<int> down, up;
    QList<short> shifts;
    for (CaptionControl *c : {static_cast<CaptionControl *>(&box), static_cast<CaptionControl *>(&label)}) {
        QObject::connect(c, &CaptionControl::KeyDown, c, [&](short &code, short &shift) { down << code, shifts << shift; });
        QObject::connect(c, &CaptionControl::KeyUp, c, [&](short &code, short &) { up << code; });
    }
    QObject::connect(&ssc, &SmartSubClass::NewMessage, &ssc, [&](std::intptr_t, int &uMsg, int &wParam, int &, bool &) {
        if (uMsg == msg::WM_KEYDOWN)
            down << wParam;
        else if (uMsg == msg::WM_KEYUP)
            up << wParam;
    });

    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        down.clear(), up.clear(), shifts.clear();
        for (QWidget *w : {static_cast<QWidget *>(&box), static_cast<QWidget *>(&label), &plain}) {
            QKeyEvent press(QEvent::KeyPress, c.key, c.mods, c.text);
            QKeyEvent release(QEvent::KeyRelease, c.key, c.mods, c.text);
            QCoreApplication::sendEvent(w, &press);
            QCoreApplication::sendEvent(w, &release);
        }
        EXPECT_EQ(down, QList<int>({c.code, c.code, c.code}));
        EXPECT_EQ(up, QList<int>({c.code, c.code, c.code}));
        EXPECT_EQ(shifts, QList<short>({c.shift, c.shift}));
    }
}

namespace {

// Keeps the keys that reach it from the controls it holds.
class Container : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *e) override { keys << e->key(); }
};

} // namespace

// A click or Tab gives the picture box and the label the focus, as a user control gets it;
// the keys typed then raise their key events, and end there.
TEST(KeyCodes, PictureBoxAndLabelTakeTheFocusAndRaiseTheirKeyEvents)
{
    Container window;
    window.resize(200, 100);
    auto *line = new QLineEdit(&window);
    line->setGeometry(0, 0, 60, 20);
    auto *box = new cTransPictureBox(&window);
    box->setStyle(0);
    box->setBorderStyle(0);
    box->setSyncTransparentColor(false);
    box->setTransparentColor(0x00FF00FF);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x40, 0x80));
    box->setPictureFile(picture);
    box->setGeometry(0, 30, 40, 30);
    auto *label = new TransLabel(&window);
    label->setGeometry(60, 30, 80, 30);
    label->setCaption(QStringLiteral("Level"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    line->setFocus();

    QStringList raised;
    for (CaptionControl *c : {static_cast<CaptionControl *>(box), static_cast<CaptionControl *>(label)}) {
        const QString name = c == box ? "box" : "label";
        QObject::connect(c, &CaptionControl::KeyDown, c,
                         [&raised, name](short &code, short &) { raised << name + " down " + QString::number(code); });
        QObject::connect(c, &CaptionControl::KeyPress, c,
                         [&raised, name](short &ascii) { raised << name + " press " + QString::number(ascii); });
        QObject::connect(c, &CaptionControl::KeyUp, c,
                         [&raised, name](short &code, short &) { raised << name + " up " + QString::number(code); });
    }
    // As the keyboard sends them: each half of the key to the widget with the focus then.
    const auto type = [](Qt::Key key) {
        QTest::keyPress(QApplication::focusWidget(), key);
        QTest::keyRelease(QApplication::focusWidget(), key);
    };

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(box->hasFocus());
    type(Qt::Key_B);
    EXPECT_EQ(raised, QStringList({"box down 66", "box press 98", "box up 66"}));
    EXPECT_TRUE(window.keys.isEmpty());

    raised.clear();
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), label);
    EXPECT_TRUE(raised.isEmpty()); // Tab moves the focus and is no key of the control's
    type(Qt::Key_Escape);
    EXPECT_EQ(raised, QStringList({"label down 27", "label press 27", "label up 27"}));
    EXPECT_TRUE(window.keys.isEmpty());

    line->setFocus();
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(label->hasFocus());
}
