#pragma once
// A picture box whose picture is shown at its size, tiled or stretched, whose pixels of
// one colour are see-through and click-through, and which draws a caption over it.
#include "Enums.h"
#include "PindleExport.h"
#include "PropertyBag.h"
#include "gdi/Gdi.h"
#include "gdi/Scale.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QWidget>

class PINDLE_EXPORT cTransPictureBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage PictureFile READ PictureFile WRITE setPictureFile)
    Q_PROPERTY(int Style READ Style WRITE setStyle)
    Q_PROPERTY(uint TransparentColor READ TransparentColor WRITE setTransparentColor)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(bool SyncTransparentColor READ SyncTransparentColor WRITE setSyncTransparentColor)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int ScaleMode READ ScaleMode WRITE setScaleMode)
    Q_PROPERTY(bool UseSkinTextColour READ UseSkinTextColour WRITE setUseSkinTextColour)
    Q_PROPERTY(int Align READ Align WRITE setAlign)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    Q_PROPERTY(qlonglong hdc READ hdc)
    Q_PROPERTY(qlonglong hWnd READ hWnd)

public:
    explicit cTransPictureBox(QWidget *parent = nullptr);
    ~cTransPictureBox() override;

    QImage PictureFile() const { return m_PictureFile; }
    void setPictureFile(const QImage &picture);
    int Style() const { return m_Style; }
    // A value outside 0..2 fails with error 380 and changes nothing.
    void setStyle(int style);
    gdi::ColorRef TransparentColor() const { return m_TransparentColor; }
    void setTransparentColor(gdi::ColorRef colour);
    gdi::ColorRef BackColor() const { return m_BackColor; }
    void setBackColor(gdi::ColorRef colour);
    bool SyncTransparentColor() const { return m_SyncTransparentColor; }
    void setSyncTransparentColor(bool sync);
    int BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int border);
    gdi::Hdc hdc() const { return m_surfaceDc; }
    std::intptr_t hWnd();
    QImage MouseIcon() const { return m_MouseIcon; }
    void setMouseIcon(const QImage &icon);
    int MousePointer() const { return m_MousePointer; }
    void setMousePointer(int pointer);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool enabled);
    // Draws the source picture onto the drawing surface by Style.
    void paintImage();
    QFont Font() const;
    void setFont(const QFont &font);
    float CurrentX() const { return m_CurrentX; }
    void setCurrentX(float x);
    float CurrentY() const { return m_CurrentY; }
    void setCurrentY(float y);
    QString Caption() const { return m_Caption; }
    void setCaption(const QString &caption);
    // Height and width of a text in the surface's current scale units.
    float TextHeight(const QString &text) const;
    float TextWidth(const QString &text) const;
    float ScaleWidth() const;
    void setScaleWidth(float width);
    float ScaleHeight() const;
    void setScaleHeight(float height);
    gdi::ColorRef ForeColor() const;
    void setForeColor(gdi::ColorRef colour);
    int ScaleMode() const { return m_windowScale.mode; }
    void setScaleMode(int mode);
    bool UseSkinTextColour() const { return m_UseSkinTextColour; }
    void setUseSkinTextColour(bool use);
    int Align() const { return m_Align; }
    void setAlign(int align);
    bool WordWrap() const { return m_WordWrap; }
    void setWordWrap(bool wrap);
    // Draws the caption of the last repaint onto the surface.
    void ShowPicBoxText();

    // The container's property bag.
    void InitProperties();
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    // The finished image the control shows (the drawing surface).
    const QImage &Surface() const { return m_surface; }

signals:
    void Click();
    void DblClick();
    void KeyPress(short &KeyAscii);
    void KeyUp(short &KeyCode, short &Shift);
    void KeyDown(short &KeyCode, short &Shift);
    void MouseMove(short Button, short Shift, float x, float y);
    void MouseDown(short Button, short Shift, float x, float y);
    void MouseUp(short Button, short Shift, float x, float y);
    // The change notice: the property changed and should be saved.
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void Repaint();
    void ApplyMask();
    void ClearSurface();
    void FitSurface();
    QFont AmbientFont() const;

    QImage m_PictureFile;
    gdi::ColorRef m_TransparentColor = 0;
    gdi::ColorRef m_BackColor = 0;
    int m_Style = int(STYLES::Repeat);
    bool m_SyncTransparentColor = true;
    short m_Align = 0;
    bool m_WordWrap = false;
    bool m_UseSkinTextColour = true;
    QString m_Caption;
    QString m_DrawnCaption;
    bool m_Painting = false;

    int m_BorderStyle = 1;
    QImage m_MouseIcon;
    int m_MousePointer = 0;
    float m_CurrentX = 0;
    float m_CurrentY = 0;

    QImage m_surface;            // the drawing surface: what the control shows
    gdi::Hdc m_surfaceDc = 0;
    gdi::Scale m_surfaceScale;   // starts in twips
    gdi::Scale m_windowScale;
    QRegion m_mask;
    bool m_allHoles = false;
    bool m_pressed = false;
    bool m_afterDoubleClick = false;
};
