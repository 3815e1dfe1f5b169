#pragma once
// The skinnable push button: an up face and, while pressed, a down face. In push mode a
// press shows the down face at once and raises Click 100 ms later with the up face back;
// in toggle mode each press flips Value between 0 and 1 and raises Click at once.
#include "PindleExport.h"
#include "PropertyBag.h"
#include "gdi/Gdi.h"

#include <QFont>
#include <QImage>
#include <QWidget>

class QTimer;
class cTransPictureBox;

class PINDLE_EXPORT VarnelButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Toggle READ Toggle WRITE setToggle)
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(QImage PictureUp READ PictureUp WRITE setPictureUp)
    Q_PROPERTY(QImage PictureDown READ PictureDown WRITE setPictureDown)
    // FontName is written only, through setFontName.
    Q_CLASSINFO("DispIds",
                "BackColor=0x6803000B;ForeColor=0x6803000A;Enabled=0x68030009;Font=0x68030008;"
                "BackStyle=0x68030007;BorderStyle=0x68030006;Refresh=0x6003000C;Caption=0x68030005;"
                "Toggle=0x68030004;Value=0x68030003;FontName=0x68030002;PictureUp=0x68030001;"
                "PictureDown=0x68030000")
    Q_CLASSINFO("EventIds", "Click=1;DblClick=2;KeyDown=3;KeyPress=4;KeyUp=5;MouseDown=6;MouseMove=7;MouseUp=8")

public:
    explicit VarnelButton(QWidget *parent = nullptr);

    gdi::ColorRef BackColor() const { return m_BackColor; }
    void setBackColor(gdi::ColorRef colour);
    gdi::ColorRef ForeColor() const { return m_ForeColor; }
    void setForeColor(gdi::ColorRef colour);
    // A disabled button ignores presses; the window itself stays enabled.
    bool Enabled() const { return m_Enabled; }
    void setEnabled(bool enabled);
    QFont Font() const;
    void setFont(const QFont &font);
    int BackStyle() const { return m_BackStyle; }
    void setBackStyle(int style);
    int BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int style);
    Q_INVOKABLE void Refresh() {}
    QString Caption() const;
    void setCaption(const QString &caption);
    bool Toggle() const { return m_Toggle; }
    void setToggle(bool toggle);
    int Value() const { return m_Value; }
    // Acts in toggle mode only.
    void setValue(int value);
    Q_INVOKABLE void setFontName(const QString &) {}
    QImage PictureUp() const;
    void setPictureUp(const QImage &picture);
    QImage PictureDown() const;
    void setPictureDown(const QImage &picture);

    void InitProperties();
    // Loading stops at the first key that cannot be applied and raises its error.
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    cTransPictureBox *picUp() const { return m_picUp; }
    cTransPictureBox *picDown() const { return m_picDown; }
    QTimer *Timer1() const { return m_timer; }

signals:
    void Click();
    void DblClick();
    void KeyDown(short &KeyCode, short &Shift);
    void KeyPress(short &KeyAscii);
    void KeyUp(short &KeyCode, short &Shift);
    void MouseDown(short Button, short Shift, float x, float y);
    void MouseMove(short Button, short Shift, float x, float y);
    void MouseUp(short Button, short Shift, float x, float y);
    void PropertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Press();
    void Tick();
    void ShowFace(bool down);
    void SetupFace(cTransPictureBox *face);

    cTransPictureBox *m_picUp;
    cTransPictureBox *m_picDown;
    QTimer *m_timer;
    bool m_Toggle = false;
    int m_Value = 0;
    gdi::ColorRef m_BackColor = 0;
    gdi::ColorRef m_ForeColor = 0;
    bool m_Enabled = true;
    short m_BackStyle = 0;
    short m_BorderStyle = 0;
    QString m_Caption;
};
