// Window subclassing: messages seen, changed and cancelled, and the handle list.
#include "SmartSubClass.h"
#include "msg/Window.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <functional>

namespace {

// Keeps only mouse presses, double clicks and wheel events, in arrival order, and then handles
// each as usual; tests compare this list exactly, so no other event type may be added.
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

// Keeps every event the window's own handling gets, with the keys' values.
class Everything : public QWidget {
public:
    QList<QEvent::Type> seen;
    QList<int> keys;
    QStringList texts;
    QSize lastSize;
    Qt::KeyboardModifiers pressModifiers;

protected:
    // Each event is recorded and then passed to QWidget::event, so recording never changes how the
    // window reacts.
    bool event(QEvent *e) override
    {
        seen << e->type();
        // Key and text are kept for presses and releases alike, so a changed key or character
        // shows up in these lists.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            keys << static_cast<QKeyEvent *>(e)->key();
            texts << static_cast<QKeyEvent *>(e)->text();
        }
        if (e->type() == QEvent::MouseButtonPress)
            pressModifiers = static_cast<QMouseEvent *>(e)->modifiers();
        // Only the most recent resize is kept.
        if (e->type() == QEvent::Resize)
            lastSize = static_cast<QResizeEvent *>(e)->size();
        return QWidget::event(e);
    }
};

// One raise of NewMessage as the handler saw it; the defaulted == lets lists of raises be
// compared, and the operator<< below prints them when a comparison fails.
struct Raised {
    int uMsg, wParam, lParam;
    bool operator==(const Raised &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Raised &r)
{
    return os << "{" << r.uMsg << ", " << r.wParam << ", " << r.lParam << "}";
}

using Trigger = std::function<void(QWidget &)>;

// A new event is made on each call and deleted once sendEvent returns, because sendEvent does not
// take ownership; each trigger is used twice, once for each cancel setting.
Trigger Send(std::function<QEvent *()> make)
{
    return [make](QWidget &w) {
        std::unique_ptr<QEvent> e(make());
        QCoreApplication::sendEvent(&w, e.get());
    };
}

} // namespace

TEST(SubClass, EveryKindOfMessageIsRaisedWithItsNumberAndCanBeCancelled)
{
    // Each case gives how to make the event, the type the window should see, and the raises
    // expected in order. Sizes and positions pack as (height or y << 16) | (width or x), so a 30 ×
    // 20 resize gives (20 << 16) | 30. Key downs carry the key code (Left 37, A 65) with lParam 1,
    // and Escape's key up carries 27 with 0xC0000001.
    struct Case {
        const char *what;
        Trigger trigger;
        QEvent::Type type;
        QList<Raised> raised;
    } cases[] = {
        {"size", Send([] { return new QResizeEvent(QSize(30, 20), QSize(50, 50)); }), QEvent::Resize,
         {{0x0005, 0, (20 << 16) | 30}}},
        {"focus in", Send([] { return new QFocusEvent(QEvent::FocusIn); }), QEvent::FocusIn, {{0x0007, 0, 0}}},
        {"focus out", Send([] { return new QFocusEvent(QEvent::FocusOut); }), QEvent::FocusOut, {{0x0008, 0, 0}}},
        {"paint", Send([] { return new QPaintEvent(QRect(0, 0, 5, 5)); }), QEvent::Paint, {{0x000F, 0, 0}}},
        {"show", Send([] { return new QShowEvent; }), QEvent::Show, {{0x0018, 1, 0}}},
        {"hide", Send([] { return new QHideEvent; }), QEvent::Hide, {{0x0018, 0, 0}}},
        {"enter", Send([] { return new QEnterEvent(QPointF(4, 6), QPointF(4, 6), QPointF(4, 6)); }), QEvent::Enter,
         {{0x02A1, 0, (6 << 16) | 4}}},
        {"leave", Send([] { return new QEvent(QEvent::Leave); }), QEvent::Leave, {{0x02A3, 0, 0}}},
        {"key down", Send([] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier); }),
         QEvent::KeyPress, {{0x0100, 37, 1}}},
        {"key down and its character",
         Send([] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"); }), QEvent::KeyPress,
         {{0x0100, 65, 1}, {0x0102, 'a', 1}}},
        {"key up", Send([] { return new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier); }),
         QEvent::KeyRelease, {{0x0101, 27, int(0xC0000001u)}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs once letting every raise through and once cancelling every raise; a new
        // window and subclasser for each run keep the runs apart.
        for (const bool cancel : {false, true}) {
            Everything w;
            w.resize(50, 50);
            SmartSubClass ssc;
            QList<Raised> raised;
            // With ssc as context on the same thread, the slot runs inside the emit, so its writes
            // through the references are in place when the emit returns.
            QObject::connect(&ssc, &SmartSubClass::NewMessage, &ssc,
                             [&](std::intptr_t, int &uMsg, int &wParam, int &lParam, bool &cancelled) {
                                 raised << Raised{uMsg, wParam, lParam};
                                 cancelled = cancel;
                             });
            ASSERT_TRUE(ssc.SubClassHwnd(msg::HandleOf(&w), true));
            // Cleared after subclassing so that only the trigger's events are checked.
            w.seen.clear();
            c.trigger(w);
            // A cancelled key down leaves its characters to come, each raised on its own.
            EXPECT_EQ(raised, c.raised);
            // The window sees the event only when its raises were let through; for a key with a
            // character, cancelling both raises keeps the press away.
            EXPECT_EQ(w.seen.contains(c.type), !cancel);
        }
    }
}

// The characters of a key are queued before the window handles the key: cancelling the key
// down keeps the key from the window, not what it types; each character is cancelled on its own.
TEST(SubClass, CancellingTheKeyDownLeavesItsCharacters)
{
    struct Case {
        const char *what;
        QList<int> cancelled;
        QString typed;
    } cases[] = {
        {"key downs", {0x0100}, "ab"},
        {"key downs and characters", {0x0100, 0x0102}, ""},
        {"characters", {0x0102}, ""},
        {"nothing", {}, "ab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit line;
        SmartSubClass ssc;
        QList<Raised> raised;
        QObject::connect(&ssc, &SmartSubClass::NewMessage, &ssc,
                         [&](std::intptr_t, int &uMsg, int &wParam, int &lParam, bool &cancel) {
                             if (uMsg == 0x0100 || uMsg == 0x0102)
                                 raised << Raised{uMsg, wParam, lParam};
                             // Every raised message gets a cancel decision, including ones not
                             // recorded, but only the case's listed numbers are cancelled.
                             cancel = c.cancelled.contains(uMsg);
                         });
        ASSERT_TRUE(ssc.SubClassHwnd(msg::HandleOf(&line), true));
        QTest::keyClicks(&line, "ab");
        // For both keys the key down is raised first and then its character, whatever is
        // cancelled, so cancelling a key down does not stop its character from being raised.
        EXPECT_EQ(raised, QList<Raised>({{0x0100, 65, 1}, {0x0102, 'a', 1}, {0x0100, 66, 1}, {0x0102, 'b', 1}}));
        // With only key downs cancelled, "ab" still reaches the editor; cancelling the characters
        // leaves it empty.
        EXPECT_EQ(line.text(), c.typed);
    }
    // A key that types nothing, cancelled, leaves the window nothing at all.
    QLineEdit line;
    line.setText("ab");
    // The cursor is at the end, so a backspace that got through would leave "a".
    line.setCursorPosition(2);
    SmartSubClass ssc;
    QObject::connect(&ssc, &SmartSubClass::NewMessage, &ssc,
                     [&](std::intptr_t, int &uMsg, int &, int &, bool &cancel) { cancel = uMsg == 0x0100; });
    ASSERT_TRUE(ssc.SubClassHwnd(msg::HandleOf(&line), true));
    QTest::keyClick(&line, Qt::Key_Backspace);
    EXPECT_EQ(line.text(), "ab");
}

TEST(SubClass, ChangedParametersArePassedOn)
{
    // Each case gives the message number to change, how to change its parameters, the event to
    // send, and what the window must then have received.
    struct Case {
        const char *what;
        int uMsg;
        std::function<void(int &wParam, int &lParam)> change;
        Trigger trigger;
        std::function<void(const Everything &)> check;
    } cases[] = {
        {"key down", 0x0100, [](int &wp, int &) { wp = 13; },
         Send([] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"); }),
         [](const Everything &w) {
             // Setting the key down's wParam to 13 makes the window get Return instead of A.
             EXPECT_EQ(w.keys, QList<int>({Qt::Key_Return}));
             EXPECT_EQ(w.texts, QStringList({"a"})); // the character was typed before the change
         }},
        {"key up", 0x0101, [](int &wp, int &) { wp = 27; },
         Send([] { return new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier); }),
         [](const Everything &w) { EXPECT_EQ(w.keys, QList<int>({Qt::Key_Escape})); }},
        {"character", 0x0102, [](int &wp, int &) { wp = 'b'; },
         Send([] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"); }),
         [](const Everything &w) {
             // Changing only the character keeps the key as A but makes the typed text "b".
             EXPECT_EQ(w.keys, QList<int>({Qt::Key_A}));
             EXPECT_EQ(w.texts, QStringList({"b"}));
         }},
        {"show becomes hide", 0x0018, [](int &wp, int &) { wp = 0; }, Send([] { return new QShowEvent; }),
         [](const Everything &w) {
             // A wParam of 0 on the show message makes the window handle a hide instead.
             EXPECT_TRUE(w.seen.contains(QEvent::Hide));
             EXPECT_FALSE(w.seen.contains(QEvent::Show));
         }},
        {"size", 0x0005, [](int &, int &lp) { lp = (7 << 16) | 9; },
         Send([] { return new QResizeEvent(QSize(30, 20), QSize(50, 50)); }),
         [](const Everything &w) { EXPECT_EQ(w.lastSize, QSize(9, 7)); }},
        {"button state", 0x0201, [](int &wp, int &) { wp |= msg::MK_SHIFT; },
         [](QWidget &w) { QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(3, 3)); },
         [](const Everything &w) { EXPECT_EQ(w.pressModifiers, Qt::ShiftModifier); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Everything w;
        w.resize(50, 50);
        SmartSubClass ssc;
        QObject::connect(&ssc, &SmartSubClass::NewMessage, &ssc,
                         [&](std::intptr_t, int &uMsg, int &wParam, int &lParam, bool &) {
                             // Only the case's message is changed; every other message passes on
                             // with its values as raised.
                             if (uMsg == c.uMsg)
                                 c.change(wParam, lParam);
                         });
        ASSERT_TRUE(ssc.SubClassHwnd(msg::HandleOf(&w), true));
        // Cleared after subclassing so that only what the trigger produces is checked.
        w.seen.clear();
        w.keys.clear();
        w.texts.clear();
        c.trigger(w);
        // For example, lParam (7 << 16) | 9 arrives as a resize to 9 × 7, and adding MK_SHIFT to a
        // plain press gives the window the Shift modifier.
        c.check(w);
    }
}

TEST(SubClass, DoubleClickBecomesButtonDownAndWheelIsCancelled)
{
    Recorder w;
    w.resize(50, 50);
    SmartSubClass ssc;
    QList<int> messages;
    QObject::connect(&ssc, &SmartSubClass::NewMessage, &ssc,
                     [&](std::intptr_t, int &uMsg, int &, int &, bool &cancel) {
                         // The number is recorded before it is rewritten, so the double click's
                         // own 515 is what is found afterward.
                         messages << uMsg;
                         // Rewriting uMsg through the reference makes the window get a button
                         // press in place of the double click, as the checks below expect.
                         if (uMsg == 515)
                             uMsg = 513;
                         if (uMsg == 518)
                             uMsg = 516;
                         if (uMsg == 522)
                             cancel = true;
                     });
    ASSERT_TRUE(ssc.SubClassHwnd(msg::HandleOf(&w), true));
    QTest::mouseDClick(&w, Qt::LeftButton, {}, QPoint(3, 4));
    // A vertical notch of 120 with no pixel delta and no scroll phase; the same event is sent
    // again after release.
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

// Only a vertical turn is the wheel message (522): a sideways turn, from a tilt wheel or a
// touchpad's sideways swipe, is the horizontal-wheel message, and the touchpad's events that
// turn neither way (the end of a swipe) are no message; the window still gets them.
TEST(SubClass, OnlyAVerticalTurnIsTheWheelMessage)
{
    // pixels and angle are the wheel's deltas. The expected wParam holds the angle turn in its
    // high 16 bits (−120 gives 0xFF880000, −36 gives 0xFFDC0000), and lParam packs the global
    // position (300, 200), not the local (3, 4), as (200 << 16) | 300.
    struct Case {
        const char *what;
        QPoint pixels, angle;
        Qt::ScrollPhase phase;
        QList<Raised> raised;
    } cases[] = {
        {"a notch forward", {}, {0, 120}, Qt::NoScrollPhase, {{0x020A, 120 << 16, (200 << 16) | 300}}},
        {"a notch back", {}, {0, -120}, Qt::NoScrollPhase, {{0x020A, int(0xFF880000u), (200 << 16) | 300}}},
        {"a tilt to the right", {}, {120, 0}, Qt::NoScrollPhase, {{0x020E, 120 << 16, (200 << 16) | 300}}},
        {"a sideways swipe", {-12, 0}, {-36, 0}, Qt::ScrollUpdate,
         {{0x020E, int(0xFFDC0000u), (200 << 16) | 300}}},
        {"a swipe down and a little sideways", {4, -12}, {12, -36}, Qt::ScrollUpdate,
         {{0x020A, int(0xFFDC0000u), (200 << 16) | 300}}},
        {"no turn", {}, {0, 0}, Qt::NoScrollPhase, {}},
        {"the end of a swipe", {}, {0, 0}, Qt::ScrollEnd, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Recorder w;
        w.resize(50, 50);
        SmartSubClass ssc;
        QList<Raised> raised;
        QObject::connect(&ssc, &SmartSubClass::NewMessage, &ssc,
                         [&](std::intptr_t, int &uMsg, int &wParam, int &lParam, bool &) {
                             raised << Raised{uMsg, wParam, lParam};
                         });
        ASSERT_TRUE(ssc.SubClassHwnd(msg::HandleOf(&w), true));
        // No expected value depends on the pixel delta; only the angle turn shows up in wParam.
        QWheelEvent wheel(QPointF(3, 4), QPointF(300, 200), c.pixels, c.angle, Qt::NoButton, Qt::NoModifier,
                          c.phase, false);
        QCoreApplication::sendEvent(&w, &wheel);
        // For the swipe with angle (12, −36) the vertical message carries −36, and for both zero
        // turns nothing is raised.
        EXPECT_EQ(raised, c.raised);
        // In every case, including those that raise nothing, the window still gets its one wheel
        // event.
        EXPECT_EQ(w.seen, QList<QEvent::Type>({QEvent::Wheel}));
    }
}

TEST(SubClass, MessagesCarryTheButtonsAndPosition)
{
    QWidget w;
    SmartSubClass ssc;
    // −1 is neither expected value, so if the left press is never raised both checks fail.
    int wParam = -1, lParam = -1;
    QObject::connect(&ssc, &SmartSubClass::NewMessage, &ssc,
                     [&](std::intptr_t, int &uMsg, int &wp, int &lp, bool &) {
                         if (uMsg == 513)
                             wParam = wp, lParam = lp;
                     });
    ssc.SubClassHwnd(msg::HandleOf(&w), true);
    QTest::mousePress(&w, Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 9));
    EXPECT_EQ(wParam, msg::MK_LBUTTON | msg::MK_SHIFT);
    // The press at (7, 9) packs y into the high 16 bits and x into the low ones.
    EXPECT_EQ(lParam, (9 << 16) | 7);
}

TEST(SubClass, EachWindowIsServedOnceAndSlotsAreReused)
{
    QWidget a, b, c;
    const auto ha = msg::HandleOf(&a), hb = msg::HandleOf(&b), hc = msg::HandleOf(&c);
    SmartSubClass ssc, other;
    // A handle can be taken only once: a second try by the same object, or a try by another
    // object, is refused.
    EXPECT_TRUE(ssc.SubClassHwnd(ha, true));
    EXPECT_FALSE(ssc.SubClassHwnd(ha, true));
    EXPECT_FALSE(other.SubClassHwnd(ha, true));
    EXPECT_TRUE(ssc.SubClassHwnd(hb, true));
    EXPECT_TRUE(ssc.SubClassHwnd(hc, true));
    // Slot 0 holds 0 and is never given out; handles fill the slots from 1 in the order they were
    // taken.
    EXPECT_EQ(ssc.Hwnds(), QVector<std::intptr_t>({0, ha, hb, hc}));
    EXPECT_TRUE(ssc.SubClassHwnd(hc, false)); // last slot: the list shrinks
    EXPECT_FALSE(ssc.SubClassHwnd(hc, false));
    EXPECT_EQ(ssc.Hwnds(), QVector<std::intptr_t>({0, ha, hb}));
    EXPECT_TRUE(ssc.SubClassHwnd(ha, false)); // any other: the slot is freed
    // Freeing a slot that is not last leaves −1 in it, so later handles keep their positions.
    EXPECT_EQ(ssc.Hwnds(), QVector<std::intptr_t>({0, -1, hb}));
    EXPECT_TRUE(ssc.SubClassHwnd(hc, true)); // and reused
    // The freed slot is filled instead of the list growing.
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
    // This would be refused, as another object was refused above, if the destroyed ssc still held
    // the handle.
    SmartSubClass next;
    EXPECT_TRUE(next.SubClassHwnd(h, true));
}

namespace {

// A window whose owner handles its messages and goes before the window's own end.
class OwnedFrame : public QFrame {
public:
    // gone must outlive the frame. It is set in the destructor body, which runs before the QFrame
    // and QWidget destructors, so anything raised while those run counts as after the end.
    explicit OwnedFrame(QWidget *parent, bool &gone) : QFrame(parent), m_gone(gone) {}
    ~OwnedFrame() override { m_gone = true; }

private:
    bool &m_gone;
};

} // namespace

TEST(SubClass, AWindowBeingDestroyedRaisesNothing)
{
    QWidget top;
    top.resize(80, 80);
    bool gone = false;
    auto *frame = new OwnedFrame(&top, gone);
    // The frame holds focus in a shown, active window, so destroying it brings a focus change and
    // a hide.
    frame->setFocusPolicy(Qt::StrongFocus);
    frame->resize(40, 40);
    top.show();
    top.activateWindow();
    // Focus can only be taken once the window is active, so the test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    frame->setFocus();
    ASSERT_TRUE(frame->hasFocus());
    SmartSubClass ssc;
    QList<int> afterEnd, before;
    // Each raise goes to before or afterEnd, depending on whether the frame's destructor has
    // begun.
    QObject::connect(&ssc, &SmartSubClass::NewMessage, &ssc, [&](std::intptr_t, int &uMsg, int &, int &, bool &) {
        (gone ? afterEnd : before) << uMsg;
    });
    ASSERT_TRUE(ssc.SubClassHwnd(msg::HandleOf(frame), true));
    // Hiding and showing first proves that raises arrive at all, so an empty afterEnd is not the
    // result of a dead connection.
    frame->hide();
    frame->show();
    EXPECT_TRUE(before.contains(0x0018));
    delete frame;
    // The count is printed so a failure shows how many raises came late.
    EXPECT_TRUE(afterEnd.isEmpty()) << afterEnd.size();
}
