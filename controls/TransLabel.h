#pragma once
// A caption that looks see-through: on each repaint it copies the part of its parent's
// picture that lies under it, then draws its caption over that copy. Containers call Draw
// after painting the background the label should show.
#include "PindleExport.h"
#include "PropertyBag.h"
#include "gdi/Gdi.h"
#include "gdi/Scale.h"

#include <QFont>
#include <QImage>
#include <QWidget>

class PINDLE_EXPORT TransLabel : public QWidget {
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

public:
    explicit TransLabel(QWidget *parent = nullptr);
    ~TransLabel() override;

    // Repaints: the parent's pixels under the label, then the caption.
    Q_INVOKABLE void Draw();
    gdi::ColorRef BackColor() const { return m_BackColor; }
    void setBackColor(gdi::ColorRef colour);
    int BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int border);
    gdi::Hdc hdc() const { return m_dc; }
    std::intptr_t hWnd();
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool enabled);
    float TextHeight(const QString &text) const;
    float TextWidth(const QString &text) const;
    QFont Font() const { return gdi::GetFont(m_dc); }
    void setFont(const QFont &font);
    float CurrentX() const { return m_CurrentX; }
    void setCurrentX(float x);
    float CurrentY() const { return m_CurrentY; }
    void setCurrentY(float y);
    QString Caption() const { return m_Caption; }
    void setCaption(const QString &caption);
    float ScaleWidth() const;
    void setScaleWidth(float width);
    float ScaleHeight() const;
    void setScaleHeight(float height);
    gdi::ColorRef ForeColor() const { return gdi::GetTextColor(m_dc); }
    void setForeColor(gdi::ColorRef colour);
    int ScaleMode() const { return m_scale.mode; }
    void setScaleMode(int mode);
    int Align() const { return m_Align; }
    void setAlign(int align);
    bool WordWrap() const { return m_WordWrap; }
    void setWordWrap(bool wrap);
    void ShowPicBoxText();

    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    const QImage &Image() const { return m_image; }

signals:
    void Click();
    void DblClick();
    void KeyPress(short &KeyAscii);
    void KeyUp(short &KeyCode, short &Shift);
    void KeyDown(short &KeyCode, short &Shift);
    void MouseMove(short Button, short Shift, float x, float y);
    void MouseDown(short Button, short Shift, float x, float y);
    void MouseUp(short Button, short Shift, float x, float y);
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
    void PaintBackground();

    QImage m_image;
    gdi::Hdc m_dc = 0;
    gdi::Scale m_scale;
    gdi::ColorRef m_BackColor = 0x8000000F;
    int m_BorderStyle = 0;
    float m_CurrentX = 0;
    float m_CurrentY = 0;
    short m_Align = 0;
    bool m_WordWrap = false;
    QString m_Caption;
    QString m_DrawnCaption;
    bool m_Painting = false;
    bool m_pressed = false;
    bool m_afterDoubleClick = false;
};
