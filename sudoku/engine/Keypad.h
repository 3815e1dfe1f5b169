#pragma once
// The digit keypad's logic: the caption of each button number, the button a typed
// character stands for, the selection with its re-entry guard, and where the buttons go.
// Qt-free; the keypad widget shows what this decides.
#include <functional>
#include <string>
#include <vector>

namespace sudoku {

class Keypad {
public:
    int NumButtons = 9;
    int DigitMode = 0; // 1 digits, 2 letters
    int NumAcross = 4;
    double Border = 30;    // twips round the buttons
    double NewWidth = 0;   // set by LoadButtons
    double NewHeight = 0;
    static constexpr int ButtonTwips = 450;

    // Raised by a selection: the digit (0 for none), or the hint number.
    std::function<void(int)> DigitSelected;
    std::function<void()> HintButton;

    // The caption of button number `digit`.
    std::string DigitText(int digit) const;
    // The button number of a typed text, upper-cased: once the whole text lies in a range
    // ("1" to "9", "A" to "Z"), its first character's ("12" gives 1); 0 for none.
    int TextDigit(const std::string &text) const;
    // Reads 0 for "no digit" and the hint number.
    int ButtonSelected() const { return m_selected > NumButtons ? 0 : m_selected; }
    // Presses button v (0, a number below 0 or past the buttons releases them all) and
    // raises the event with v, or 0 for a number past the buttons; a write from inside the
    // event's handler is ignored.
    void SetButtonSelected(int v);
    void KeyPress(int keyAscii);
    // The button under a point of the keypad (twips): row by row, NumAcross to a row.
    void SelectButtonAt(double X, double Y);
    // The stored button number as it stands (no-digit and hint numbers included), and a
    // store of it that raises nothing: a loaded keypad, or a choice that was refused.
    int StoredButton() const { return m_selected; }
    void StoreButton(int s) { m_selected = s; }
    // The button shown pressed, 0 for none.
    int PressedButton() const { return m_selected >= 1 && m_selected <= NumButtons ? m_selected : 0; }

    struct Place {
        int left, top; // twips inside the keypad
    };
    // The places of buttons 1 to NumButtons; sets NewWidth and NewHeight.
    std::vector<Place> LoadButtons();

private:
    int m_selected = 0;
    bool m_busy = false;
};

} // namespace sudoku
