#pragma once
// A window whose drawing lands on a picture that persists between repaints: what is drawn
// on its device context stays until it is cleared, and every paint shows the picture.
#include "core/Api.h"
#include "gdi/Gdi.h"
#include "gdi/Scale.h"

#include <QWidget>

namespace gdi {

class KPLATFORM_API PictureSurface : public QWidget {
    Q_OBJECT
public:
    explicit PictureSurface(QWidget *parent = nullptr);
    ~PictureSurface() override;

    Hdc hdc() const
    {
        Grow();
        return m_hdc;
    }
    // The picture, grown first to the window's size (a hidden window gets no resize
    // events, so the size is checked on each access).
    QImage &image();
    const QImage &image() const { return m_image; }

    // Fills the picture with the background colour.
    void Cls();
    ColorRef backColor() const { return m_backColor; }
    void setBackColor(ColorRef colour);
    Scale &scale() { return m_scale; }
    const Scale &scale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Grow() const;
    mutable QImage m_image; // grown on access
    Hdc m_hdc = 0;
    ColorRef m_backColor = 0xFFFFFF;
    Scale m_scale;
};

// The device context of a window that keeps one (a PictureSurface or a control that
// registered its own with SetWidgetHdc), or 0.
Hdc HdcOfWidget(const QWidget *widget);
void SetWidgetHdc(QWidget *widget, Hdc hdc);

} // namespace gdi
