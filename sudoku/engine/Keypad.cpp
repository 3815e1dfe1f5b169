#include "Keypad.h"

#include "Rounding.h"

#include <algorithm>
#include <cctype>

namespace sudoku {

std::string Keypad::DigitText(int digit) const
{
    if (digit == -1)
        return "*";
    if (digit == -2)
        return "-";
    if (digit == NumButtons + 1)
        return "X";
    if (digit == NumButtons + 2)
        return "?";
    if (digit > NumButtons + 2 || digit == 0)
        return {};
    switch (DigitMode) {
    case 0:
    case 1:
    case 3:
        if (digit < 10)
            return std::to_string(digit);
        if (digit == 10)
            return "0";
        return std::string(1, char(54 + digit));
    case 2:
        return digit >= 1 && digit <= 26 ? std::string(1, char(64 + digit)) : std::string();
    default:
        return {};
    }
}

int Keypad::TextDigit(const std::string &text) const
{
    if (text.empty())
        return 0;
    const unsigned char c = (unsigned char)std::toupper((unsigned char)text[0]);
    int result = 0;
    if (text.size() == 1) {
        if (DigitMode == 1 || DigitMode == 3) {
            if (c >= '1' && c <= '9')
                result = c - 48;
            else if (c == '0')
                result = 10;
            else if (c >= 'A' && c <= 'Z')
                result = c - 54;
        } else if (DigitMode == 2 && c >= 'A' && c <= 'Z') {
            result = c - 64;
        }
    }
    return result > NumButtons ? 0 : result;
}

void Keypad::SetButtonSelected(int v)
{
    if (m_busy)
        return;
    m_busy = true;
    m_selected = v == 0 ? NumButtons + 1 : v;
    if (v > NumButtons || v < 0)
        v = 0;
    if (m_selected != NumButtons + 2) {
        if (DigitSelected)
            DigitSelected(v);
    } else {
        m_busy = false;
        if (HintButton)
            HintButton();
    }
    m_busy = false;
}

void Keypad::KeyPress(int keyAscii)
{
    const std::string text = keyAscii > 0 && keyAscii < 128 ? std::string(1, char(keyAscii)) : std::string();
    SetButtonSelected(TextDigit(text));
}

void Keypad::SelectButtonAt(double X, double Y)
{
    SetButtonSelected(NumAcross * roundHalfEven(Y / ButtonTwips) + roundHalfEven(X / ButtonTwips));
}

std::vector<Keypad::Place> Keypad::LoadButtons()
{
    std::vector<Place> places;
    int x = roundHalfEven(Border), y = roundHalfEven(Border), c = 0;
    int right = 0;
    for (int i = 1; i <= NumButtons; ++i) {
        places.push_back({x, y});
        right = std::max(right, x + ButtonTwips);
        NewHeight = ButtonTwips + y;
        if (++c == NumAcross) {
            c = 0;
            x = roundHalfEven(Border);
            y += ButtonTwips;
        } else {
            x += ButtonTwips;
        }
    }
    if (NumButtons > 0)
        NewWidth = right + Border;
    return places;
}

} // namespace sudoku
