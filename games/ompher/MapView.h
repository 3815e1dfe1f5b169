#pragma once
// The picture box the map is drawn on: it keeps its picture and reports presses, each
// press of a quick double click as a press of its own.
#include <gdi/PictureSurface.h>

namespace ompher {

class MapView : public gdi::PictureSurface {
    Q_OBJECT

public:
    explicit MapView(QWidget *parent = nullptr);

signals:
    void Pressed(QPointF at, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace ompher
