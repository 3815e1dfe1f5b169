#pragma once
// Lets its owner see, change or swallow the messages of chosen windows before the windows
// handle them. One object can serve several windows; a window is served by one object.
#include "PindleExport.h"

#include <QObject>
#include <QVector>
#include <cstdint>

class PINDLE_EXPORT SmartSubClass : public QObject {
    Q_OBJECT
    Q_CLASSINFO("DispIds", "SubClassHwnd=0x60030000")
    Q_CLASSINFO("EventIds", "NewMessage=1")
public:
    explicit SmartSubClass(QObject *parent = nullptr);
    // Gives every window it still serves back its own handling, last slot first.
    ~SmartSubClass() override;

    // True routes the window's messages through NewMessage; False restores the window.
    // Returns whether it acted.
    Q_INVOKABLE bool SubClassHwnd(std::intptr_t hWnd, bool bSubClass);

    // The handle list: slot 0 is never used, a freed slot holds -1.
    const QVector<std::intptr_t> &Hwnds() const { return m_Hwnds; }

signals:
    // Raised for every message of a served window before the window handles it. The
    // handler may change uMsg, wParam and lParam, or set Cancel to swallow the message.
    // Connect directly: the arguments are references.
    void NewMessage(std::intptr_t hWnd, int &uMsg, int &wParam, int &lParam, bool &Cancel);

private:
    // Returns whether the message was cancelled.
    bool HandleMessage(std::intptr_t hWnd, int &uMsg, int &wParam, int &lParam);
    int FindHwnd(std::intptr_t h) const;
    int FreeSlot() const;
    void AddHwnd(std::intptr_t h);
    void RemoveHwnd(std::intptr_t h);

    QVector<std::intptr_t> m_Hwnds{0};
};
