#pragma once
// Window handles and window messages: what the platform's subclassing sees of a window.
// A widget gets a handle on first request; the handle, and the widget's message hook, are
// kept as dynamic properties so that every library sees the same ones.
#include "core/Api.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QEvent;

namespace msg {

using Hwnd = std::intptr_t;

// The widget's handle, assigned on first request (never 0).
Hwnd HandleOf(QWidget *widget);
// The live widget with that handle, or null.
QWidget *WidgetOf(Hwnd hwnd);

// Message numbers of the platform that the system uses.
enum : int {
    WM_SIZE = 0x005,        // wParam SIZE_*, lParam width low word, height high word
    WM_SETFOCUS = 0x007,    // wParam the window that lost the focus (0: not told)
    WM_KILLFOCUS = 0x008,   // wParam the window that gets the focus (0: not told)
    WM_PAINT = 0x00F,
    WM_SHOWWINDOW = 0x018,  // wParam 1 shown, 0 hidden
    WM_KEYDOWN = 0x100,     // wParam the virtual-key code (VirtualKeys.h)
    WM_KEYUP = 0x101,
    WM_CHAR = 0x102,        // wParam the character typed
    WM_MOUSEMOVE = 0x200,
    WM_LBUTTONDOWN = 0x201,   // 513
    WM_LBUTTONUP = 0x202,
    WM_LBUTTONDBLCLK = 0x203, // 515
    WM_RBUTTONDOWN = 0x204,   // 516
    WM_RBUTTONUP = 0x205,
    WM_RBUTTONDBLCLK = 0x206, // 518
    WM_MBUTTONDOWN = 0x207,
    WM_MBUTTONUP = 0x208,
    WM_MBUTTONDBLCLK = 0x209,
    WM_MOUSEWHEEL = 0x20A,    // 522, the vertical wheel
    WM_MOUSEHWHEEL = 0x20E,   // the horizontal wheel (a tilt wheel, a sideways swipe)
    WM_MOUSEHOVER = 0x2A1,    // the pointer came over the window; lParam its client position
    WM_MOUSELEAVE = 0x2A3,    // the pointer left the window
};
enum : int { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
// Key and button state in wParam of the mouse messages.
enum : int { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8, MK_MBUTTON = 0x10 };

struct Message {
    Hwnd hwnd = 0;
    int uMsg = 0;
    int wParam = 0;
    int lParam = 0;
    bool operator==(const Message &) const = default;
};

// The message an event is, or false when the event is not one of the messages above.
// Mouse messages carry the client position in lParam (x low word, y high word); a wheel
// message carries its delta (120 a notch) in the high word of wParam and the screen
// position. A wheel event that turns vertically is WM_MOUSEWHEEL with that delta, one that
// turns only sideways WM_MOUSEHWHEEL, one that turns neither way no message. Key messages
// carry the virtual-key code in wParam and the repeat count and transition bits in lParam;
// the characters a key press types follow it as WM_CHAR (see MessageHook).
bool ToMessage(QWidget *widget, const QEvent *event, Message &out);
// The event a message stands for, or null when it cannot be expressed. `original`, the
// event the message came from, gives what a message does not carry (a key's modifiers
// and text).
std::unique_ptr<QEvent> FromMessage(QWidget *widget, const Message &message, const QEvent *original = nullptr);

// Routes each message of one widget through a handler before the widget's own handling.
// The handler may change the message (the changed one is then delivered in place of the
// original) or return true to cancel it: the widget's own handling of it then does not run
// (a size, show or hide has already taken place; only the widget's reaction is kept from
// it). A key press is WM_KEYDOWN, then one WM_CHAR for each character it types, raised
// whether or not the WM_KEYDOWN was cancelled: a cancelled WM_KEYDOWN keeps the key from
// the widget but not the characters, which then come as a press of no key (Qt::Key_unknown)
// carrying them; a cancelled or changed WM_CHAR takes that character out or changes it. Destroying the hook gives the widget back its
// own handling. A widget whose destructor has begun raises nothing more: the handler's
// owner may be the part of it that is already gone.
class KPLATFORM_API MessageHook : public QObject {
public:
    using Handler = std::function<bool(Message &message)>;
    MessageHook(QWidget *widget, Handler handler);
    ~MessageHook() override;
    QWidget *widget() const { return m_widget; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_widget;
    const QMetaObject *m_type = nullptr; // the widget's class as far as it is built
    Handler m_handler;
    bool m_delivering = false;
};

} // namespace msg
