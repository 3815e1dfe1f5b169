// Window subclassing: messages seen, changed and cancelled, and the handle list.
#include "SmartSubClass.h"
#include "msg/Window.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

namespace {

class Recorder : public QWidget {
public:
    QList<QEvent::Type> seen;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick ||
            e->type() == QEvent::Wheel)
            seen << e->type();
        return QWidget::event(e);
    }
};

} // namespace

TEST(SubClass, DoubleClickBecomesButtonDownAndWheelIsCancelled)
{
    Recorder w;
    w.resize(50, 50);
    SmartSubClass ssc;
    QList<int> messages;
    QObject::connect(&ssc, &SmartSubClass::NewMessage, &ssc,
                     [&](std::intptr_t, int &uMsg, int &, int &, bool &cancel) {
                         messages << uMsg;
                         if (uMsg == 515)
                             uMsg = 513;
                         if (uMsg == 518)
                             uMsg = 516;
                         if (uMsg == 522)
                             cancel = true;
                     });
    ASSERT_TRUE(ssc.SubClassHwnd(msg::HandleOf(&w), true));
    QTest::mouseDClick(&w, Qt::LeftButton, {}, QPoint(3, 4));
    QWheelEvent wheel(QPointF(3, 4), QPointF(3, 4), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&w, &wheel);
    EXPECT_TRUE(messages.contains(515));
    EXPECT_TRUE(messages.contains(522));
    EXPECT_FALSE(w.seen.contains(QEvent::MouseButtonDblClick));
    EXPECT_FALSE(w.seen.contains(QEvent::Wheel));
    EXPECT_TRUE(w.seen.contains(QEvent::MouseButtonPress));

    // Given back, the window gets its messages unchanged again.
    EXPECT_TRUE(ssc.SubClassHwnd(msg::HandleOf(&w), false));
    w.seen.clear();
    QCoreApplication::sendEvent(&w, &wheel);
    EXPECT_EQ(w.seen, QList<QEvent::Type>({QEvent::Wheel}));
}

TEST(SubClass, MessagesCarryTheButtonsAndPosition)
{
    QWidget w;
    SmartSubClass ssc;
    int wParam = -1, lParam = -1;
    QObject::connect(&ssc, &SmartSubClass::NewMessage, &ssc,
                     [&](std::intptr_t, int &uMsg, int &wp, int &lp, bool &) {
                         if (uMsg == 513)
                             wParam = wp, lParam = lp;
                     });
    ssc.SubClassHwnd(msg::HandleOf(&w), true);
    QTest::mousePress(&w, Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 9));
    EXPECT_EQ(wParam, msg::MK_LBUTTON | msg::MK_SHIFT);
    EXPECT_EQ(lParam, (9 << 16) | 7);
}

TEST(SubClass, EachWindowIsServedOnceAndSlotsAreReused)
{
    QWidget a, b, c;
    const auto ha = msg::HandleOf(&a), hb = msg::HandleOf(&b), hc = msg::HandleOf(&c);
    SmartSubClass ssc, other;
    EXPECT_TRUE(ssc.SubClassHwnd(ha, true));
    EXPECT_FALSE(ssc.SubClassHwnd(ha, true));
    EXPECT_FALSE(other.SubClassHwnd(ha, true));
    EXPECT_TRUE(ssc.SubClassHwnd(hb, true));
    EXPECT_TRUE(ssc.SubClassHwnd(hc, true));
    EXPECT_EQ(ssc.Hwnds(), QVector<std::intptr_t>({0, ha, hb, hc}));
    EXPECT_TRUE(ssc.SubClassHwnd(hc, false)); // last slot: the list shrinks
    EXPECT_FALSE(ssc.SubClassHwnd(hc, false));
    EXPECT_EQ(ssc.Hwnds(), QVector<std::intptr_t>({0, ha, hb}));
    EXPECT_TRUE(ssc.SubClassHwnd(ha, false)); // any other: the slot is freed
    EXPECT_EQ(ssc.Hwnds(), QVector<std::intptr_t>({0, -1, hb}));
    EXPECT_TRUE(ssc.SubClassHwnd(hc, true)); // and reused
    EXPECT_EQ(ssc.Hwnds(), QVector<std::intptr_t>({0, hc, hb}));
    EXPECT_FALSE(ssc.SubClassHwnd(0x7FFFFFF0, true)); // not a live window
}

TEST(SubClass, ReleasingTheObjectRestoresItsWindows)
{
    QWidget w;
    const auto h = msg::HandleOf(&w);
    {
        SmartSubClass ssc;
        ASSERT_TRUE(ssc.SubClassHwnd(h, true));
    }
    SmartSubClass next;
    EXPECT_TRUE(next.SubClassHwnd(h, true));
}
