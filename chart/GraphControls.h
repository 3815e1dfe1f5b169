#pragma once
// The chart's navigation strip: six buttons in one 150 by 24 face (first page, previous
// page, next page, last page, zoom in, zoom out). A press raises ButtonClick with the
// button's index, 0 to 5 from the left.
#include "PlessaExport.h"

#include <QImage>
#include <QWidget>

class PLESSA_EXPORT GraphControls : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("EventIds", "ButtonClick=1")
public:
    explicit GraphControls(QWidget *parent = nullptr);
    static constexpr int FaceWidth = 150, FaceHeight = 24, ButtonWidth = 25;
    // The button under a press at x pixels from the strip's left edge.
    static int IndexAt(double x);

signals:
    void ButtonClick(int index);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_face;
};
