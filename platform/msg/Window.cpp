/*
 * Converts between widget events and the platform's window messages and lets a handler intercept
 * or rewrite them. HandleOf tags each widget with a numeric handle kept as a dynamic property,
 * counting on the application object, and WidgetOf finds a tagged widget again by scanning every
 * widget. ToMessage packs an event into a Message; FromMessage rebuilds an event from a message
 * the handler may have changed, taking what the message lacks from the original event.
 * MessageHook's event filter runs ToMessage, passes the message and then one WM_CHAR per typed
 * character to the handler, and then lets the original event through, swallows it, or sends a
 * rebuilt event. While it sends, m_delivering is set so the filter leaves its own delivery alone.
 */
#include "msg/Window.h"

#include "msg/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QVariant>
#include <QWheelEvent>

#include <algorithm>

namespace msg {
namespace {

// Set on a widget only once HandleOf has run for it; WidgetOf can find no other widget.
constexpr const char *kHwndProperty = "kelvara_hwnd";
// Kept on the application object, so the count is shared by everything using that object.
constexpr const char *kNextHwndProperty = "kelvara_next_hwnd";

// Packs two values into 16-bit halves, so MakeLParam(10, 20) is 20 << 16 | 10 = 1310730. A
// negative part keeps only its low 16 bits, so -1 becomes 0xFFFF.
int MakeLParam(int lo, int hi) { return int((std::uint32_t(hi & 0xFFFF) << 16) | std::uint32_t(lo & 0xFFFF)); }
// LoWord and HiWord read a half back as a signed 16-bit value, so a position of -5 packed by
// MakeLParam comes back as -5, not 65531.
int LoWord(int v) { return std::int16_t(v & 0xFFFF); }
int HiWord(int v) { return std::int16_t((std::uint32_t(v) >> 16) & 0xFFFF); }

// Only the three main buttons and Shift and Control have MK_ bits; Alt and other modifiers are
// lost here, and ButtonsOf and ModifiersOf cannot bring them back.
int KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    int k = 0;
    if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
    if (buttons & Qt::RightButton) k |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) k |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
    if (mods & Qt::ControlModifier) k |= MK_CONTROL;
    return k;
}

Qt::MouseButtons ButtonsOf(int keys)
{
    Qt::MouseButtons b;
    if (keys & MK_LBUTTON) b |= Qt::LeftButton;
    if (keys & MK_RBUTTON) b |= Qt::RightButton;
    if (keys & MK_MBUTTON) b |= Qt::MiddleButton;
    return b;
}

Qt::KeyboardModifiers ModifiersOf(int keys)
{
    Qt::KeyboardModifiers m;
    if (keys & MK_SHIFT) m |= Qt::ShiftModifier;
    if (keys & MK_CONTROL) m |= Qt::ControlModifier;
    return m;
}

// Message number of a button event: base is the left button's message of the kind.
int ButtonMessage(int leftMessage, Qt::MouseButton button)
{
    // Relies on each button's down, up and double-click messages being three consecutive numbers,
    // with right three after left and middle six after: WM_LBUTTONDOWN 0x201 + 3 is WM_RBUTTONDOWN
    // 0x204. Any other button gives 0, which ToMessage reports as no message.
    switch (button) {
    case Qt::LeftButton: return leftMessage;
    case Qt::RightButton: return leftMessage + 3;
    case Qt::MiddleButton: return leftMessage + 6;
    default: return 0;
    }
}

} // namespace

Hwnd HandleOf(QWidget *widget)
{
    if (!widget)
        return 0;
    const QVariant v = widget->property(kHwndProperty);
    if (v.isValid())
        return Hwnd(v.toLongLong());
    // Handles are counted on the application object, which every library shares.
    QObject *app = QCoreApplication::instance();
    // Handles start at 0x10000 and step by 4: the first widget gets 0x10000 and the next 0x10004.
    // A missing or smaller counter is raised to 0x10000, and without an application object every
    // widget gets 0x10000.
    qlonglong next = app ? app->property(kNextHwndProperty).toLongLong() : 0;
    if (next < 0x10000)
        next = 0x10000;
    if (app)
        app->setProperty(kNextHwndProperty, next + 4);
    widget->setProperty(kHwndProperty, next);
    return Hwnd(next);
}

QWidget *WidgetOf(Hwnd hwnd)
{
    if (hwnd <= 0)
        return nullptr;
    // A linear search over every live widget, with a property lookup for each; handles of 0 or
    // below never match.
    for (QWidget *w : QApplication::allWidgets()) {
        const QVariant v = w->property(kHwndProperty);
        if (v.isValid() && Hwnd(v.toLongLong()) == hwnd)
            return w;
    }
    return nullptr;
}

bool ToMessage(QWidget *widget, const QEvent *event, Message &out)
{
    // The widget gets a handle even when the event turns out to be no message and false is
    // returned.
    out.hwnd = HandleOf(widget);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto *me = static_cast<const QMouseEvent *>(event);
        const QPoint p = me->position().toPoint();
        out.wParam = KeyState(me->buttons(), me->modifiers());
        out.lParam = MakeLParam(p.x(), p.y());
        if (event->type() == QEvent::MouseMove)
            out.uMsg = WM_MOUSEMOVE;
        else if (event->type() == QEvent::MouseButtonPress)
            out.uMsg = ButtonMessage(WM_LBUTTONDOWN, me->button());
        else if (event->type() == QEvent::MouseButtonRelease)
            out.uMsg = ButtonMessage(WM_LBUTTONUP, me->button());
        else
            out.uMsg = ButtonMessage(WM_LBUTTONDBLCLK, me->button());
        // A move always has a message; a button other than left, right or middle gives 0, so
        // false.
        return out.uMsg != 0;
    }
    case QEvent::Wheel: {
        const auto *we = static_cast<const QWheelEvent *>(event);
        const QPoint g = we->globalPosition().toPoint();
        // Only a vertical turn is the wheel message; a sideways one has its own, and an
        // event that turns neither way is no message at all.
        const QPoint angle = we->angleDelta();
        if (angle.y() == 0 && angle.x() == 0)
            return false;
        out.uMsg = angle.y() ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL;
        // Key state goes in the low word and the signed delta in the high word: one notch down
        // with no keys, angle.y() = -120, gives a high word of 0xFF88 and a low word of 0. When
        // both axes turn, only the vertical delta is kept.
        out.wParam = MakeLParam(KeyState(we->buttons(), we->modifiers()), angle.y() ? angle.y() : angle.x());
        // Unlike the other mouse messages, the position here is in screen coordinates.
        out.lParam = MakeLParam(g.x(), g.y());
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *ke = static_cast<const QKeyEvent *>(event);
        const bool down = event->type() == QEvent::KeyPress;
        out.uMsg = down ? WM_KEYDOWN : WM_KEYUP;
        out.wParam = VirtualKeyOf(ke->key(), ke->modifiers());
        // Repeat count; bit 30: the key was down before; bit 31: it is being released.
        std::uint32_t lp = std::max(1, ke->count()) & 0xFFFF;
        if (!down)
            lp |= 0xC0000000u;
        else if (ke->isAutoRepeat())
            lp |= 0x40000000u;
        out.lParam = int(lp);
        return true;
    }
    case QEvent::Resize: {
        const QSize s = static_cast<const QResizeEvent *>(event)->size();
        // Minimized or maximized is read from the top-level window, even when a child widget is
        // the one resized.
        const QWidget *top = widget ? widget->window() : nullptr;
        out.uMsg = WM_SIZE;
        out.wParam = !top ? SIZE_RESTORED
                     : top->isMinimized() ? SIZE_MINIMIZED
                     : top->isMaximized() ? SIZE_MAXIMIZED
                                          : SIZE_RESTORED;
        out.lParam = MakeLParam(s.width(), s.height());
        return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        out.uMsg = event->type() == QEvent::FocusIn ? WM_SETFOCUS : WM_KILLFOCUS;
        out.wParam = out.lParam = 0;
        return true;
    case QEvent::Paint:
        out.uMsg = WM_PAINT;
        out.wParam = out.lParam = 0;
        return true;
    case QEvent::Show:
    case QEvent::Hide:
        out.uMsg = WM_SHOWWINDOW;
        out.wParam = event->type() == QEvent::Show ? 1 : 0;
        out.lParam = 0;
        return true;
    case QEvent::Enter: {
        // Not every Enter event is a QEnterEvent; without one the position is (0, 0). The key
        // state then comes from the application's current state.
        const auto *enter = dynamic_cast<const QEnterEvent *>(event);
        const QPoint p = enter ? enter->position().toPoint() : QPoint();
        out.uMsg = WM_MOUSEHOVER;
        out.wParam = KeyState(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
        out.lParam = MakeLParam(p.x(), p.y());
        return true;
    }
    case QEvent::Leave:
        out.uMsg = WM_MOUSELEAVE;
        out.wParam = out.lParam = 0;
        return true;
    default:
        return false;
    }
}

std::unique_ptr<QEvent> FromMessage(QWidget *widget, const Message &m, const QEvent *original)
{
    // Covers 0x200 to 0x209. For a button message, k = uMsg - 0x201 picks the kind by k % 3 and
    // the button by k / 3: WM_RBUTTONDBLCLK 0x206 gives k = 5, so a double click of the right
    // button.
    if (m.uMsg >= WM_MOUSEMOVE && m.uMsg <= WM_MBUTTONDBLCLK) {
        const QPointF local(LoWord(m.lParam), HiWord(m.lParam));
        // The screen position is mapped through the widget; without a widget it equals the client
        // position.
        const QPointF global = widget ? QPointF(widget->mapToGlobal(local.toPoint())) : local;
        QEvent::Type type = QEvent::MouseMove;
        Qt::MouseButton button = Qt::NoButton;
        if (m.uMsg != WM_MOUSEMOVE) {
            const int k = m.uMsg - WM_LBUTTONDOWN; // 0..8
            static const QEvent::Type kinds[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                 QEvent::MouseButtonDblClick};
            static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
            type = kinds[k % 3];
            button = buttons[k / 3];
        }
        return std::make_unique<QMouseEvent>(type, local, global, button, ButtonsOf(m.wParam),
                                             ModifiersOf(m.wParam));
    }
    if (m.uMsg == WM_MOUSEWHEEL || m.uMsg == WM_MOUSEHWHEEL) {
        const QPointF global(LoWord(m.lParam), HiWord(m.lParam));
        const QPointF local = widget ? QPointF(widget->mapFromGlobal(global.toPoint())) : global;
        // The high word holds the signed delta; the low word holds the MK_ bits for buttons and
        // modifiers.
        const int delta = HiWord(m.wParam);
        const QPoint angle = m.uMsg == WM_MOUSEWHEEL ? QPoint(0, delta) : QPoint(delta, 0);
        return std::make_unique<QWheelEvent>(local, global, QPoint(), angle,
                                             ButtonsOf(LoWord(m.wParam)), ModifiersOf(LoWord(m.wParam)),
                                             Qt::NoScrollPhase, false);
    }
    switch (m.uMsg) {
    case WM_KEYDOWN:
    case WM_KEYUP: {
        // The original event informs the rebuilt key only when it is itself a key event.
        const bool fromKey = original && (original->type() == QEvent::KeyPress || original->type() == QEvent::KeyRelease);
        const auto *ke = fromKey ? static_cast<const QKeyEvent *>(original) : nullptr;
        bool pad = false;
        int key = QtKeyOf(m.wParam, &pad);
        Qt::KeyboardModifiers mods = ke ? ke->modifiers() : QGuiApplication::keyboardModifiers();
        // The keypad flag follows the code the message now carries, whatever the original
        // modifiers said.
        mods.setFlag(Qt::KeypadModifier, pad);
        // The same code as the original key: the original key itself (! rather than 1).
        if (ke && VirtualKeyOf(ke->key(), ke->modifiers()) == m.wParam) {
            key = ke->key();
            mods = ke->modifiers();
        }
        const bool down = m.uMsg == WM_KEYDOWN;
        const bool repeat = down && (std::uint32_t(m.lParam) & 0x40000000u);
        // The native virtual key is the message's code. Scan code, native modifiers and text come
        // from the original key event, or are 0 and empty without one; the count comes from the
        // low word and is at least 1.
        return std::make_unique<QKeyEvent>(down ? QEvent::KeyPress : QEvent::KeyRelease, key, mods,
                                           ke ? ke->nativeScanCode() : 0u, quint32(m.wParam),
                                           ke ? ke->nativeModifiers() : 0u, ke ? ke->text() : QString(),
                                           repeat, quint16(std::max(1, m.lParam & 0xFFFF)));
    }
    case WM_SIZE:
        // The & 0xFFFF undoes LoWord's sign, so each size reads as 0 to 65535. The old size is the
        // widget's current size.
        return std::make_unique<QResizeEvent>(QSize(LoWord(m.lParam) & 0xFFFF, HiWord(m.lParam) & 0xFFFF),
                                              widget ? widget->size() : QSize());
    case WM_SETFOCUS:
        // The message carries no reason, so every rebuilt focus change reports
        // Qt::OtherFocusReason.
        return std::make_unique<QFocusEvent>(QEvent::FocusIn, Qt::OtherFocusReason);
    case WM_KILLFOCUS:
        return std::make_unique<QFocusEvent>(QEvent::FocusOut, Qt::OtherFocusReason);
    case WM_PAINT:
        // The rebuilt paint covers the whole widget, not the region the original event asked for.
        return std::make_unique<QPaintEvent>(widget ? widget->rect() : QRect());
    case WM_SHOWWINDOW:
        if (m.wParam)
            return std::make_unique<QShowEvent>();
        return std::make_unique<QHideEvent>();
    case WM_MOUSEHOVER: {
        const QPointF local(LoWord(m.lParam), HiWord(m.lParam));
        const QPointF global = widget ? QPointF(widget->mapToGlobal(local.toPoint())) : local;
        return std::make_unique<QEnterEvent>(local, local, global);
    }
    case WM_MOUSELEAVE:
        return std::make_unique<QEvent>(QEvent::Leave);
    default:
        // WM_CHAR, and any message number not handled above, has no event form.
        return nullptr;
    }
}

// m_type starts as the widget's class at the time the hook is made.
MessageHook::MessageHook(QWidget *widget, Handler handler)
    : m_widget(widget), m_type(widget ? widget->metaObject() : nullptr), m_handler(std::move(handler))
{
    if (widget)
        widget->installEventFilter(this);
}

MessageHook::~MessageHook()
{
    if (m_widget)
        m_widget->removeEventFilter(this);
}

bool MessageHook::eventFilter(QObject *watched, QEvent *event)
{
    // m_delivering lets the hook's own rebuilt event reach the widget without being converted
    // again; events of other objects always pass.
    if (m_delivering || watched != m_widget.data())
        return false;
    // While a widget is destroyed its class falls back to each base in turn (the events of
    // its end, hide and leave, come from the base); while built, it grows.
    const QMetaObject *type = m_widget->metaObject();
    // A class that grows, as in a constructor, inherits m_type and replaces it. A class that falls
    // back to a base, as in a destructor, does not, so nothing more is raised. For example, once
    // m_type has grown to Y, Y's destructor makes the class its base X, and X does not inherit Y.
    if (type != m_type) {
        if (!type->inherits(m_type))
            return false;
        m_type = type;
    }
    Message m;
    if (!ToMessage(m_widget, event, m))
        return false;
    // Kept to tell whether the handler changed the message.
    const Message original = m;
    // These QPointers show whether the handler destroyed the widget or the hook.
    QPointer<QWidget> widget = m_widget;
    QPointer<MessageHook> self(this);
    const bool cancel = m_handler(m);
    if (!self || !widget)
        return cancel || !widget; // the handler unhooked the widget or closed it

    // The characters the press types, each a message of its own. The platform queues them
    // before the window handles the key, so a cancelled key down still leaves them to come.
    bool textChanged = false;
    QString text;
    if (event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<const QKeyEvent *>(event)->text();
        for (const QChar c : typed) {
            // Each character is its own WM_CHAR with the press's lParam, raised in typing order.
            Message ch{original.hwnd, WM_CHAR, int(c.unicode()), original.lParam};
            const bool dropped = m_handler(ch);
            if (!self || !widget)
                return true;
            // textChanged is set when a character is dropped, turned into another message or
            // changed. Only characters still WM_CHAR are kept, their code cut to 16 bits.
            if (dropped || ch.uMsg != WM_CHAR || ch.wParam != int(c.unicode()))
                textChanged = true;
            if (!dropped && ch.uMsg == WM_CHAR)
                text += QChar(char16_t(ch.wParam & 0xFFFF));
        }
    }
    if (cancel) {
        // The widget never sees the message; what it typed still reaches it, as a press of
        // no key.
        if (!text.isEmpty()) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            // The count is the number of characters delivered.
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, key->modifiers(), text, key->isAutoRepeat(),
                            quint16(text.size()));
            m_delivering = true;
            QCoreApplication::sendEvent(widget, &typed);
            // Reset only when the hook survived the send.
            if (self)
                m_delivering = false;
        }
        return true;
    }
    // With neither the message nor the text changed, the original event goes on untouched.
    if (m == original && !textChanged)
        return false; // unchanged: the widget's own handling runs
    // Messages that carry nothing the event shows: a changed parameter changes nothing.
    if (m.uMsg == original.uMsg && !textChanged &&
        (m.uMsg == WM_SETFOCUS || m.uMsg == WM_KILLFOCUS || m.uMsg == WM_PAINT || m.uMsg == WM_MOUSELEAVE))
        return false;
    // The original event supplies what the changed message lacks. A handler that turns the message
    // into another kind, such as WM_PAINT, gets an event of that kind sent in its place.
    std::unique_ptr<QEvent> changed = FromMessage(widget, m, event);
    if (!changed)
        return false; // a change that has no event form: the original goes on
    // A rebuilt press carries the kept text, so dropped or changed characters reach the widget as
    // the handler left them. Other kinds keep what FromMessage gave them.
    if (event->type() == QEvent::KeyPress && changed->type() == QEvent::KeyPress) {
        const auto *k = static_cast<const QKeyEvent *>(changed.get());
        changed = std::make_unique<QKeyEvent>(QEvent::KeyPress, k->key(), k->modifiers(), k->nativeScanCode(),
                                              k->nativeVirtualKey(), k->nativeModifiers(), text,
                                              k->isAutoRepeat(), k->count());
    }
    // Set around the send so the filter passes the rebuilt event straight to the widget.
    m_delivering = true;
    QCoreApplication::sendEvent(widget, changed.get());
    m_delivering = false;
    // True, so the widget does not also handle the original event.
    return true;
}

} // namespace msg
