#pragma once
// A caption that looks see-through: on each repaint it copies the part of its parent's
// picture that lies under it, then draws its caption over that copy. Containers call Draw
// after painting the background the label should show.
#include "CaptionControl.h"

class PINDLE_EXPORT TransLabel : public CaptionControl {
    Q_OBJECT

public:
    explicit TransLabel(QWidget *parent = nullptr);

    // Repaints: the parent's pixels under the label, then the caption.
    Q_INVOKABLE void Draw();
    void ShowPicBoxText();

    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    const QImage &Image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void Repaint() override;
    // The label's scale is its window's, over the window's size.
    QSize ScaleArea() const override { return size(); }

private:
    void PaintBackground();
};
