#pragma once
// A caption that looks see-through: on each repaint it copies the part of its parent's
// picture that lies under it, then draws its caption over that copy. Containers call Draw
// after painting the background the label should show.
#include "CaptionControl.h"

class PINDLE_EXPORT TransLabel : public CaptionControl {
    Q_OBJECT
    Q_CLASSINFO("DispIds",
                "Draw=0x60030019;BackColor=0x6803000E;BorderStyle=0x6803000D;hdc=0x6803000C;"
                "hWnd=0x6803000B;Enabled=0x6803000A;TextHeight=0x6003001F;TextWidth=0x60030020;"
                "Font=0x68030009;CurrentX=0x68030008;CurrentY=0x68030007;Caption=0x68030006;"
                "ScaleWidth=0x68030005;ScaleHeight=0x68030004;ForeColor=0x68030003;"
                "ScaleMode=0x68030002;Align=0x68030001;WordWrap=0x68030000;ShowPicBoxText=0x60030022")

public:
    explicit TransLabel(QWidget *parent = nullptr);

    // Repaints: the parent's pixels under the label, then the caption.
    Q_INVOKABLE void Draw();
    Q_INVOKABLE void ShowPicBoxText();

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
