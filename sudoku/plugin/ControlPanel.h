#pragma once
// The strip under the board: the digit keypad (ctlButtons) and the undo and redo buttons.
#include "Keypad.h"

#include <QVector>
#include <QWidget>

class cTransPictureBox;
class VarnelButton;

namespace tavish {

// The digit keypad: one picture button per digit, with a pressed face for the chosen one.
class DigitKeypad : public QWidget {
    Q_OBJECT

public:
    explicit DigitKeypad(QWidget *parent = nullptr);

    sudoku::Keypad &model() { return m_model; }
    // Builds the buttons for the model's count, across and border; sizes the keypad.
    void LoadButtons();
    void KeyPress(int keyAscii) { m_model.KeyPress(keyAscii); }
    void SetButtonSelected(int v) { m_model.SetButtonSelected(v); }
    int ButtonCount() const { return int(picButton.size()); }
    cTransPictureBox *Button(int i) const { return picButton.value(i - 1); }
    cTransPictureBox *PressedButton(int i) const { return picButtonPressed.value(i - 1); }

    // The faces of a button: 30 x 30 pixels, white round the edge as the see-through colour.
    static QImage Face(bool pressed, int w = 30, int h = 30);

signals:
    void DigitSelected(int digit);

private:
    void showPressed();

    sudoku::Keypad m_model;
    QVector<cTransPictureBox *> picButton;
    QVector<cTransPictureBox *> picButtonPressed;
    QFont m_font;
};

class ControlPanel : public QWidget {
    Q_OBJECT

public:
    explicit ControlPanel(QWidget *parent = nullptr);

    static constexpr int DesignWidth = 6300; // twips
    static constexpr int DesignHeight = 540;

    void BuildKeypad(int numButtons, int digitMode, const QString &undo, const QString &redo);
    void KeyPress(int keyAscii) { ctlButtons1->KeyPress(keyAscii); }
    DigitKeypad *Keypad() const { return ctlButtons1; }
    VarnelButton *UndoButton() const { return ctlUndo; }

signals:
    void DigitSelected(int digit);
    void UndoClicked();
    void RedoClicked();

private:
    DigitKeypad *ctlButtons1;
    VarnelButton *ctlUndo;
    VarnelButton *ctlRedo;
};

} // namespace tavish
