// Key events of the picture box, the label and the subclassed window carry the platform's
// virtual-key codes.
#include "SmartSubClass.h"
#include "TransLabel.h"
#include "cTransPictureBox.h"
#include "msg/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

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
