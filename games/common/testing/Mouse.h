#pragma once
// The mouse as a player uses it on a game area: a press (or double click) of one button.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace kgame::testing {

inline void Press(QWidget &w, QPoint at, Qt::MouseButton button = Qt::LeftButton, bool dbl = false)
{
    QMouseEvent press(dbl ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, QPointF(at),
                      w.mapToGlobal(QPointF(at)), button, button, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

} // namespace kgame::testing
