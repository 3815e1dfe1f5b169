#pragma once
// One lamp of the follow-the-lights game: its lit or unlit picture, see-through in the
// colour of the picture's top-left pixel. Flash lights it for OnTime milliseconds; a
// left-button click lights it and raises Click, but only while the game takes clicks.
#include <PropertyBag.h>
#include <gdi/Gdi.h>
#include <gdi/PictureSurface.h>

#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace sorvel {

// Whether lamp clicks go through: one flag for the whole library, off while a sequence
// plays or a click is being handled.
void SetInputFlag(bool on);
bool InputFlag();

class Light : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int Colour READ Colour WRITE setColour)
    Q_PROPERTY(bool LightOn READ LightOn WRITE setLightOn)
    // OnTime, PicOn and PicOff are written only, through their setters.
    Q_CLASSINFO("DispIds",
                "OnTime=0x6803000A;BackColor=0x68030009;ForeColor=0x68030008;Enabled=0x68030007;"
                "Font=0x68030006;BackStyle=0x68030005;BorderStyle=0x68030004;Refresh=0x6003000B;"
                "Colour=0x68030003;LightOn=0x68030002;PicOn=0x68030001;PicOff=0x68030000;"
                "Draw=0x6003000C;Flash=0x6003000D;Clear=0x6003000E")
    Q_CLASSINFO("EventIds", "Click=1;DblClick=2;KeyDown=3;KeyPress=4;KeyUp=5;MouseDown=6;MouseMove=7;MouseUp=8")

public:
    // The lamp pictures' side.
    static constexpr int Side = 70;
    // How long a new lamp stays as it is before its timer clears it once.
    static constexpr int FirstFlashMs = 200;

    explicit Light(QWidget *parent = nullptr);
    ~Light() override;

    Q_INVOKABLE void setOnTime(int ms) { m_OnTime = ms; }
    int OnTime() const { return m_OnTime; }
    // Stored only: the lamp draws its pictures whatever these say.
    gdi::ColorRef BackColor() const { return m_BackColor; }
    void setBackColor(gdi::ColorRef colour);
    gdi::ColorRef ForeColor() const { return m_ForeColor; }
    void setForeColor(gdi::ColorRef colour);
    bool Enabled() const { return m_Enabled; }
    void setEnabled(bool enabled);
    QFont Font() const { return m_Font; }
    void setFont(const QFont &font);
    int BackStyle() const { return m_BackStyle; }
    void setBackStyle(int style);
    int BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int style);
    Q_INVOKABLE void Refresh() {}
    // The colour number 1 to 4.
    int Colour() const { return m_Colour; }
    void setColour(int colour);
    bool LightOn() const { return m_LightOn; }
    void setLightOn(bool on);
    Q_INVOKABLE void setPicOn(const QImage &picture) { m_PicOn = picture; }
    Q_INVOKABLE void setPicOff(const QImage &picture) { m_PicOff = picture; }

    // Shows the lit or the unlit picture, as LightOn says.
    Q_INVOKABLE void Draw();
    // Lit for OnTime milliseconds, then cleared by the lamp's timer.
    Q_INVOKABLE void Flash();
    // Unlit at once.
    Q_INVOKABLE void Clear();

    void InitProperties();
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    gdi::PictureSurface *picLight() const { return m_picLight; }
    QTimer *tmrFlash() const { return m_tmrFlash; }
    // What the lamp shows, the see-through colour at alpha 0.
    const QImage &Picture() const { return m_picture; }
    gdi::ColorRef MaskColor() const { return m_maskColor; }

signals:
    void Click();
    // Declared for containers that handle them; the lamp raises none of these.
    void DblClick();
    void KeyDown(short &KeyCode, short &Shift);
    void KeyPress(short &KeyAscii);
    void KeyUp(short &KeyCode, short &Shift);
    void MouseDown(short Button, short Shift, float x, float y);
    void MouseMove(short Button, short Shift, float x, float y);
    void MouseUp(short Button, short Shift, float x, float y);
    // A design property changed, so the container saves it again.
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The second press of a double click is no second lamp.
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QFont AmbientFont() const;

    gdi::PictureSurface *m_picLight;
    QTimer *m_tmrFlash;
    int m_OnTime = 0;
    gdi::ColorRef m_BackColor = 0;
    gdi::ColorRef m_ForeColor = 0;
    bool m_Enabled = false;
    QFont m_Font;
    short m_BackStyle = 0;
    short m_BorderStyle = 0;
    int m_Colour = 1;
    bool m_LightOn = false;
    QImage m_PicOn;
    QImage m_PicOff;
    QImage m_picture;
    gdi::ColorRef m_maskColor = 0;
    qint64 m_maskKey = 0;
    bool m_pressed = false;
};

} // namespace sorvel
