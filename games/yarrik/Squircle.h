#pragma once
// One squircle: an outer circle, the square inscribed in it and the circle inscribed in
// the square, each in its own colour, over a copy of the game background. The circles'
// rims are anti-aliased with the shared LineGS drawer. A click toggles the selection frame.
#include "Pairs.h"

#include <gdi/PictureSurface.h>

#include <QImage>

class LineGS;

namespace yarrik {

class Squircle : public gdi::PictureSurface {
    Q_OBJECT
    // Readable by name, as the player sees them: outer circle, square, inner circle.
    Q_PROPERTY(uint Colour1 READ Colour1)
    Q_PROPERTY(uint Colour2 READ Colour2)
    Q_PROPERTY(uint Colour3 READ Colour3)
    Q_PROPERTY(bool Selected READ Selected)

public:
    // `lineGS` is shared by every squircle of the game and outlives them.
    Squircle(LineGS &lineGS, QWidget *parent);

    void SetColours(Colour outer, Colour square, Colour inner);
    Look Colours() const { return m_colours; }
    uint Colour1() const { return m_colours.outer; }
    uint Colour2() const { return m_colours.square; }
    uint Colour3() const { return m_colours.inner; }
    bool Selected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    // Paints the squircle: the background under it, the frame when selected, the shapes.
    void Draw();

signals:
    // After a click has toggled the selection and redrawn.
    void Click(bool selected);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void DrawSmoothEllipse(int x, int y, int rx, int ry, Colour colour);

    // What the picture was last drawn from: the same again draws the same pixels.
    struct DrawnWith {
        QSize size;
        Colour outer = 0, square = 0, inner = 0;
        bool selected = false;
        bool operator==(const DrawnWith &) const = default;
    };

    LineGS &m_lineGS;
    DrawnWith m_drawnWith;
    QImage m_drawnOver; // the background under it then
    Look m_colours;
    bool m_selected = false;
    bool m_drawBusy = false;
    bool m_pressed = false;
};

} // namespace yarrik
