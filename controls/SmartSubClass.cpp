/*
 * Hooks a window by attaching a message hook to its widget and storing the hook's and the serving
 * object's addresses as widget properties. The hook finds its server through the widget and
 * forwards each message to HandleMessage, which raises NewMessage. Served handles are listed in
 * m_Hwnds, which the destructor walks to unhook them.
 */
#include "SmartSubClass.h"

#include "msg/Window.h"

#include <QVariant>
#include <QWidget>

namespace {

// Kept with the window, as the platform keeps window properties.
constexpr const char *kOldProc = "SSC_OLDPROC";
constexpr const char *kObjAddr = "SSC_OBJADDR";

msg::MessageHook *HookOf(QWidget *w)
{
    return w ? reinterpret_cast<msg::MessageHook *>(w->property(kOldProc).value<qulonglong>()) : nullptr;
}

} // namespace

SmartSubClass::SmartSubClass(QObject *parent) : QObject(parent) {}

SmartSubClass::~SmartSubClass()
{
    // Goes downward because unhooking the last slot shrinks the list; the size check covers that
    // shrinking.
    for (int i = int(m_Hwnds.size()) - 1; i >= 1; --i)
        if (i < m_Hwnds.size() && m_Hwnds[i] > 0)
            SubClassHwnd(m_Hwnds[i], false);
}

bool SmartSubClass::SubClassHwnd(std::intptr_t hWnd, bool bSubClass)
{
    QWidget *w = msg::WidgetOf(hWnd);
    bool result = false;
    if (w) {
        msg::MessageHook *old = HookOf(w);
        if (bSubClass) {
            // A window already hooked, by this or any other object, is left alone.
            if (old)
                return false;
            auto *hook = new msg::MessageHook(w, [w](msg::Message &m) {
                // The serving object is found through the window, as the shared window
                // procedure does; a window without one gets nothing through.
                auto *owner = reinterpret_cast<SmartSubClass *>(w->property(kObjAddr).value<qulonglong>());
                if (!owner)
                    return true;
                return owner->HandleMessage(m.hwnd, m.uMsg, m.wParam, m.lParam);
            });
            hook->setParent(w);
            w->setProperty(kOldProc, qulonglong(reinterpret_cast<std::uintptr_t>(hook)));
            w->setProperty(kObjAddr, qulonglong(reinterpret_cast<std::uintptr_t>(this)));
            AddHwnd(hWnd);
            return true;
        }
        if (old) {
            delete old;
            result = true;
        }
        w->setProperty(kOldProc, QVariant());
        w->setProperty(kObjAddr, QVariant());
    }
    // Runs even when no widget matches the handle, so such a handle still leaves the list.
    RemoveHwnd(hWnd);
    return result;
}

bool SmartSubClass::HandleMessage(std::intptr_t hWnd, int &uMsg, int &wParam, int &lParam)
{
    bool cancel = false;
    emit NewMessage(hWnd, uMsg, wParam, lParam, cancel);
    return cancel;
}

int SmartSubClass::FindHwnd(std::intptr_t h) const
{
    // Slot 0 is skipped so that 0 can mean not found; freed slots (-1) and 0 never match.
    for (int i = 1; i < m_Hwnds.size(); ++i)
        if (m_Hwnds[i] == h && m_Hwnds[i] >= 1)
            return i;
    return 0;
}

int SmartSubClass::FreeSlot() const
{
    for (int i = 1; i < m_Hwnds.size(); ++i)
        if (m_Hwnds[i] < 1)
            return i;
    return 0;
}

void SmartSubClass::AddHwnd(std::intptr_t h)
{
    if (FindHwnd(h))
        return;
    // Reuses the first freed slot: with {0, 5, -1, 7}, adding 9 gives {0, 5, 9, 7}.
    if (const int slot = FreeSlot())
        m_Hwnds[slot] = h;
    else
        m_Hwnds.append(h);
}

void SmartSubClass::RemoveHwnd(std::intptr_t h)
{
    const int i = FindHwnd(h);
    if (!i)
        return;
    // Only the last slot shrinks the list: {0, 5, 7} loses 7 to become {0, 5}, but losing 5 gives
    // {0, -1, 7}.
    if (i == m_Hwnds.size() - 1)
        m_Hwnds.removeLast();
    else
        m_Hwnds[i] = -1;
}
