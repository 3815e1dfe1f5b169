#pragma once
// What the picture box and the label share: a picture the control draws on, whose drawing
// context carries the caption's font and text colour; the caption with its alignment and
// wrapping; the window's properties; the mouse and key events passed on to the container;
// and the property-bag keys both keep. Each control does its own repaint.
#include "PindleExport.h"
#include "PropertyBag.h"
#include "gdi/Gdi.h"
#include "gdi/Scale.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <functional>

class PINDLE_EXPORT CaptionControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int ScaleMode READ ScaleMode WRITE setScaleMode)
    Q_PROPERTY(int Align READ Align WRITE setAlign)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    Q_PROPERTY(qlonglong hdc READ hdc)
    Q_PROPERTY(qlonglong hWnd READ hWnd)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(float CurrentX READ CurrentX WRITE setCurrentX)
    Q_PROPERTY(float CurrentY READ CurrentY WRITE setCurrentY)
    Q_PROPERTY(float ScaleWidth READ ScaleWidth WRITE setScaleWidth)
    Q_PROPERTY(float ScaleHeight READ ScaleHeight WRITE setScaleHeight)
    Q_CLASSINFO("EventIds", "Click=1;DblClick=2;KeyPress=3;KeyUp=4;KeyDown=5;MouseMove=6;MouseDown=7;MouseUp=8")

public:
    ~CaptionControl() override;

    gdi::ColorRef BackColor() const { return m_BackColor; }
    void setBackColor(gdi::ColorRef colour);
    int BorderStyle() const { return m_BorderStyle; }
    virtual void setBorderStyle(int border);
    gdi::Hdc hdc() const { return m_dc; }
    std::intptr_t hWnd();
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool enabled);
    // Height and width of a text in the control's current scale units.
    Q_INVOKABLE float TextHeight(const QString &text) const;
    Q_INVOKABLE float TextWidth(const QString &text) const;
    QFont Font() const { return gdi::GetFont(m_dc); }
    void setFont(const QFont &font);
    float CurrentX() const { return m_currentX; }
    void setCurrentX(float x);
    float CurrentY() const { return m_currentY; }
    void setCurrentY(float y);
    QString Caption() const { return m_Caption; }
    void setCaption(const QString &caption);
    float ScaleWidth() const;
    void setScaleWidth(float width);
    float ScaleHeight() const;
    void setScaleHeight(float height);
    gdi::ColorRef ForeColor() const { return gdi::GetTextColor(m_dc); }
    void setForeColor(gdi::ColorRef colour);
    int ScaleMode() const { return m_windowScale->mode; }
    void setScaleMode(int mode);
    int Align() const { return m_Align; }
    void setAlign(int align);
    bool WordWrap() const { return m_WordWrap; }
    void setWordWrap(bool wrap);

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
    static constexpr gdi::ColorRef ButtonText = 0x80000012;

    CaptionControl(QWidget *parent, gdi::ColorRef backColor, int borderStyle);

    virtual void Repaint() = 0;
    // The size in pixels that ScaleWidth, ScaleHeight and the text sizes are taken over.
    virtual QSize ScaleArea() const = 0;

    // A user scale of `width` by `height` units across the control.
    void SetUserScale(double width, double height);
    // Gives the picture the control's size (at least one pixel each way).
    void FitImage();
    // The caption's text-drawing flags, and its rectangle on an area `sw` by `sh` for a text
    // `th` high: from 2 below the top when it wraps, else centred on the text's height.
    unsigned CaptionFormat() const;
    static QRect CaptionRect(unsigned format, double th, double sw, double sh);
    void PaintBorder(QPainter &painter) const;

    // "Enabled", "Width" and "Height"; then "Align", "WordWrap" and "Caption".
    void ReadWindowKeys(const PropertyBag &bag);
    void WriteWindowKeys(PropertyBag &bag) const;
    void ReadCaptionKeys(const PropertyBag &bag);
    void WriteCaptionKeys(PropertyBag &bag) const;

    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

    QImage m_image;                       // what the control shows
    gdi::Hdc m_dc = 0;                    // draws on m_image
    gdi::Scale m_scale;                   // of ScaleWidth, ScaleHeight and the text sizes
    gdi::Scale *m_windowScale = &m_scale; // the one ScaleMode sets: the same unless a control keeps its own
    gdi::ColorRef m_BackColor;
    int m_BorderStyle;
    float m_currentX = 0;
    float m_currentY = 0;
    short m_Align = 0;
    bool m_WordWrap = false;
    QString m_Caption;
    QString m_DrawnCaption;
    bool m_Painting = false;

private:
    bool m_pressed = false;
    bool m_afterDoubleClick = false;
};
