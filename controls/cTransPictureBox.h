#pragma once
// A picture box whose picture is shown at its size, tiled or stretched, whose pixels of
// one colour are see-through and click-through, and which draws a caption over it.
#include "CaptionControl.h"
#include "Enums.h"

#include <QRegion>
#include <optional>

class PINDLE_EXPORT cTransPictureBox : public CaptionControl {
    Q_OBJECT
    Q_PROPERTY(QImage PictureFile READ PictureFile WRITE setPictureFile)
    Q_PROPERTY(int Style READ Style WRITE setStyle)
    Q_PROPERTY(uint TransparentColor READ TransparentColor WRITE setTransparentColor)
    Q_PROPERTY(bool SyncTransparentColor READ SyncTransparentColor WRITE setSyncTransparentColor)
    Q_PROPERTY(bool UseSkinTextColour READ UseSkinTextColour WRITE setUseSkinTextColour)
    Q_PROPERTY(QImage MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)
    Q_CLASSINFO("DispIds",
                "PictureFile=0x68030015;Style=0x68030014;TransparentColor=0x68030013;"
                "BackColor=0x68030012;SyncTransparentColor=0x68030011;BorderStyle=0x68030010;"
                "hdc=0x6803000F;hWnd=0x6803000E;MouseIcon=0x6803000D;MousePointer=0x6803000C;"
                "Enabled=0x6803000B;paintImage=0x60030028;TextHeight=0x6003002A;"
                "TextWidth=0x6003002B;Font=0x6803000A;CurrentX=0x68030009;CurrentY=0x68030008;"
                "Caption=0x68030007;ScaleWidth=0x68030006;ScaleHeight=0x68030005;"
                "ForeColor=0x68030004;ScaleMode=0x68030003;UseSkinTextColour=0x68030002;"
                "Align=0x68030001;WordWrap=0x68030000;ShowPicBoxText=0x6003002D")

public:
    explicit cTransPictureBox(QWidget *parent = nullptr);

    QImage PictureFile() const { return m_PictureFile; }
    void setPictureFile(const QImage &picture);
    int Style() const { return m_Style; }
    // A value outside 0..2 fails with error 380 and changes nothing.
    void setStyle(int style);
    gdi::ColorRef TransparentColor() const { return m_TransparentColor; }
    void setTransparentColor(gdi::ColorRef colour);
    bool SyncTransparentColor() const { return m_SyncTransparentColor; }
    void setSyncTransparentColor(bool sync);
    // The border is kept as a 16-bit value.
    void setBorderStyle(int border) override;
    QImage MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QImage &icon);
    int MousePointer() const { return m_mousePointer; }
    // The cursor kind: 0 default, 1 arrow, 2 cross, 3 I-beam, 4 icon, 5 size, 6 to 9 size
    // NE-SW, N-S, NW-SE, W-E, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and
    // hourglass, 14 arrow and question mark, 15 size all, 99 the MouseIcon.
    void setMousePointer(int pointer);
    // Draws the source picture onto the drawing surface by Style.
    Q_INVOKABLE void paintImage();
    bool UseSkinTextColour() const { return m_UseSkinTextColour; }
    void setUseSkinTextColour(bool use);
    // Draws the caption of the last repaint onto the surface.
    Q_INVOKABLE void ShowPicBoxText();

    // The container's property bag.
    void InitProperties();
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    // The finished image the control shows (the drawing surface).
    const QImage &Surface() const { return m_image; }
    // While held, writes that redraw the box only note it; the release then redraws once,
    // from the final properties: the same surface as drawing after each write.
    void HoldRepaint(bool hold);

protected:
    void paintEvent(QPaintEvent *event) override;
    void Repaint() override;
    // The surface's scale (twips at first) is over the surface's size; ScaleMode is the
    // window's own.
    QSize ScaleArea() const override { return m_image.size(); }

private:
    // Everything a repaint draws from, and the surface it left.
    struct RepaintInputs {
        qint64 picture = 0;
        qint64 surface = 0;
        QSize size;
        int style = 0;
        QString caption;
        QFont font;
        gdi::ColorRef textColour = 0;
        gdi::ColorRef transparentColour = 0;
        bool syncTransparentColour = false;
        short align = 0;
        bool wordWrap = false;
        gdi::Scale boxScale, scale;
        bool operator==(const RepaintInputs &other) const;
    };
    RepaintInputs CurrentInputs() const;

    void ApplyMask();
    // Shows the cursor of MousePointer (and MouseIcon for 99).
    void ShowMousePointer();
    void ClearSurface();
    static void DrawInBands(QPainter &p, const QImage &picture, const QRegion &region);
    QFont AmbientFont() const;

    QImage m_PictureFile;
    gdi::ColorRef m_TransparentColor = 0;
    int m_Style = int(STYLES::Repeat);
    bool m_SyncTransparentColor = true;
    bool m_UseSkinTextColour = true;

    QImage m_mouseIcon;
    int m_mousePointer = 0;

    gdi::Scale m_boxScale;       // the control window's scale
    QRegion m_mask;
    bool m_allHoles = false;
    // The caption drawn with smooth edges over what shows through the holes: the surface
    // without the caption, keyed out, and that with the caption alone blended over it, the
    // form it is shown in. Used while the surface is as Repaint left it (drawing on it
    // through its DC falls back to the surface itself).
    QImage m_plain;
    QImage m_shown;
    QRegion m_captionInk; // the caption layer's ink, a pixel wider all round
    qint64 m_composedKey = 0;
    // As the last repaint left them: a repaint from the same, onto the surface it left
    // untouched, would draw the same pixels again.
    std::optional<RepaintInputs> m_lastRepaint;
    bool m_repaintHeld = false;
    bool m_repaintDue = false;
};
