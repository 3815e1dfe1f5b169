#pragma once
// The strip under the board: the digit keypad (ctlButtons) and the undo and redo buttons.
#include "Keypad.h"

#include <PropertyBag.h>
#include <gdi/Gdi.h>

#include <QVector>
#include <QWidget>

#include <memory>

class cTransPictureBox;
class VarnelButton;
class QMessageBox;

namespace tavish {

// The digit keypad: one picture button per digit, with a pressed face for the chosen one.
// Element 0 of each set of boxes is the hidden template the buttons are copied from.
class DigitKeypad : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int NumButtons READ NumButtons WRITE setNumButtons)
    Q_PROPERTY(int DigitMode READ DigitMode WRITE setDigitMode)
    Q_PROPERTY(int NumAcross READ NumAcross WRITE setNumAcross)
    Q_PROPERTY(float NewHeight READ NewHeight WRITE setNewHeight)
    Q_PROPERTY(float NewWidth READ NewWidth WRITE setNewWidth)
    Q_PROPERTY(int ButtonSelected READ ButtonSelected WRITE SetButtonSelected)
    Q_PROPERTY(float Border READ Border WRITE setBorder)
    Q_CLASSINFO("EventIds",
                "Click=1;DblClick=2;KeyDown=3;KeyUp=4;MouseDown=5;MouseMove=6;MouseUp=7;DigitSelected=8;"
                "HintButton=9")

public:
    explicit DigitKeypad(QWidget *parent = nullptr);

    static constexpr gdi::ColorRef SysButtonFace = 0x8000000F;
    static constexpr gdi::ColorRef SysButtonText = 0x80000012;

    // ---- The thirteen properties; every write tells the container ----
    gdi::ColorRef BackColor() const { return m_BackColor; }
    void setBackColor(gdi::ColorRef colour);
    gdi::ColorRef ForeColor() const { return m_ForeColor; }
    void setForeColor(gdi::ColorRef colour);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool on);
    QFont Font() const { return font(); }
    void setFont(const QFont &f);
    int BackStyle() const { return m_BackStyle; }
    void setBackStyle(int style);
    int BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int style);
    int NumButtons() const { return m_model.NumButtons; }
    void setNumButtons(int v) { m_model.NumButtons = v; emit PropertyChanged(QStringLiteral("NumButtons")); }
    int DigitMode() const { return m_model.DigitMode; }
    void setDigitMode(int v) { m_model.DigitMode = v; emit PropertyChanged(QStringLiteral("DigitMode")); }
    int NumAcross() const { return m_model.NumAcross; }
    void setNumAcross(int v) { m_model.NumAcross = v; emit PropertyChanged(QStringLiteral("NumAcross")); }
    float NewHeight() const { return float(m_model.NewHeight); }
    void setNewHeight(float v) { m_model.NewHeight = v; emit PropertyChanged(QStringLiteral("NewHeight")); }
    float NewWidth() const { return float(m_model.NewWidth); }
    void setNewWidth(float v) { m_model.NewWidth = v; emit PropertyChanged(QStringLiteral("NewWidth")); }
    int ButtonSelected() const { return m_model.ButtonSelected(); }
    void SetButtonSelected(int v) { m_model.SetButtonSelected(v); }
    float Border() const { return float(m_model.Border); }
    void setBorder(float v) { m_model.Border = v; emit PropertyChanged(QStringLiteral("Border")); }

    // The container's property bag: defaults for a new keypad, every key read with its
    // default when loaded (the stored button straight into its field), every key saved.
    void InitProperties();
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    Q_INVOKABLE void Refresh() { update(); }
    // Builds the buttons for the count, across and border; sizes the keypad.
    Q_INVOKABLE void LoadButtons();
    // The box LoadButtons shows when it fails.
    static std::unique_ptr<QMessageBox> ButtonsErrorBox(QWidget *parent, const QString &description);
    Q_INVOKABLE void KeyPress(int KeyAscii) { m_model.KeyPress(KeyAscii); }
    Q_INVOKABLE QString DigitText(int Digit) const { return QString::fromStdString(m_model.DigitText(Digit)); }
    Q_INVOKABLE int TextDigit(const QString &Text) const { return m_model.TextDigit(Text.toStdString()); }
    // Shows `digit` as the chosen one without raising anything (a refused choice).
    void ShowSelection(int digit);

    sudoku::Keypad &model() { return m_model; }
    int ButtonCount() const { return int(picButton.size()) - 1; }
    cTransPictureBox *Button(int i) const { return picButton.value(i); }
    cTransPictureBox *PressedButton(int i) const { return picButtonPressed.value(i); }
    cTransPictureBox *GraphicButton(int i) const { return picButtonGraphic.value(i); }

    // The faces of a button: 30 x 30 pixels, white round the edge as the see-through colour.
    static QImage Face(bool pressed, int w = 30, int h = 30);

signals:
    void Click();
    void DblClick();
    void KeyDown(short &KeyCode, short &Shift);
    void KeyUp(short &KeyCode, short &Shift);
    void MouseDown(short Button, short Shift, float X, float Y); // declared, never raised
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);
    void DigitSelected(int Digit);
    void HintButton();
    void PropertyChanged(const QString &name);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showPressed();
    void loadButtonBoxes();
    // Clicks on the faces and on the graphic layer choose their button, pressed faces not.
    void SelectButtonAt(float X, float Y) { m_model.SelectButtonAt(X, Y); }
    cTransPictureBox *copyOf(cTransPictureBox *templ, int index, const char *name);

    sudoku::Keypad m_model;
    QVector<cTransPictureBox *> picButton;
    QVector<cTransPictureBox *> picButtonPressed;
    QVector<cTransPictureBox *> picButtonGraphic;
    gdi::ColorRef m_BackColor = SysButtonFace;
    gdi::ColorRef m_ForeColor = SysButtonText;
    int m_BackStyle = 1;
    int m_BorderStyle = 0;
};

class ControlPanel : public QWidget {
    Q_OBJECT

public:
    explicit ControlPanel(QWidget *parent = nullptr);

    static constexpr int DesignWidth = 6300; // twips
    static constexpr int DesignHeight = 540;

    // The keypad for a grid type of that many digits, and the button captions.
    void BuildKeypad(int numButtons, int digitMode);
    // The captions of Undo and Redo from the host's language texts.
    void SetStrings();
    void KeyPress(int keyAscii) { ctlButtons1->KeyPress(keyAscii); }
    DigitKeypad *Keypad() const { return ctlButtons1; }
    VarnelButton *UndoButton() const { return ctlUndo; }
    VarnelButton *RedoButton() const { return ctlRedo; }
    QWidget *picButtons() const { return m_picButtons; }

signals:
    void DigitSelected(int digit);
    void UndoClicked();
    void RedoClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_picButtons;
    DigitKeypad *ctlButtons1;
    VarnelButton *ctlUndo;
    VarnelButton *ctlRedo;
};

} // namespace tavish
