#pragma once
// Writes "tick" and "cross" into a log as the marks are shown, so a test reads the order of
// marks among the framework calls the fake framework logs.
#include <cTransPictureBox.h>

#include <QEvent>
#include <QObject>
#include <QStringList>

namespace kgame::testing {

class MarkLog : public QObject {
public:
    MarkLog(QStringList &log, cTransPictureBox *tick, cTransPictureBox *cross) : m_log(log), m_tick(tick)
    {
        tick->installEventFilter(this);
        cross->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent)
            m_log << (watched == m_tick ? QStringLiteral("tick") : QStringLiteral("cross"));
        return false;
    }

private:
    QStringList &m_log;
    QObject *m_tick;
};

} // namespace kgame::testing
