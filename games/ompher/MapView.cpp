/*
 * Forwards each mouse press, and the second press of a double click, to the Pressed signal with
 * its position and button, on a white picture measured in pixels.
 */
#include "MapView.h"

#include <QMouseEvent>

namespace ompher {

MapView::MapView(QWidget *parent) : gdi::PictureSurface(parent)
{
    scale().setMode(gdi::ScalePixels);
    setBackColor(0xFFFFFF);
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    emit Pressed(event->position(), event->button());
}

void MapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit Pressed(event->position(), event->button());
}

} // namespace ompher
