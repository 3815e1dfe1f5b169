#include "Keypad.h"

#include "Rounding.h"

#include <algorithm>

namespace sudoku {

namespace {
// The character with that code, in UTF-8; empty for a code that names no character.
std::string CharacterText(int code)
{
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    const auto u = unsigned(code);
    std::string s;
    if (u < 0x80) {
        s += char(u);
    } else if (u < 0x800) {
        s += char(0xC0 | (u >> 6));
        s += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        s += char(0xE0 | (u >> 12));
        s += char(0x80 | ((u >> 6) & 0x3F));
        s += char(0x80 | (u & 0x3F));
    } else {
        s += char(0xF0 | (u >> 18));
        s += char(0x80 | ((u >> 12) & 0x3F));
        s += char(0x80 | ((u >> 6) & 0x3F));
        s += char(0x80 | (u & 0x3F));
    }
    return s;
}

// Whole texts compared by their character codes: "12" lies between "1" and "9".
bool Between(const std::string &text, const char *from, const char *to)
{
    return text.compare(from) >= 0 && text.compare(to) <= 0;
}
} // namespace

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
        return CharacterText(54 + digit);
    case 2:
        // Past "Z" the codes run on ("[" for 27); below "A" they run back ("=" for -3).
        return CharacterText(64 + digit);
    default:
        return {};
    }
}

int Keypad::TextDigit(const std::string &text) const
{
    std::string upper = text;
    for (char &c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A'); // not the locale's rule: it could change bytes of a UTF-8 text
    // The first character decides once the whole text lies in a range.
    const int first = upper.empty() ? 0 : (unsigned char)upper[0];
    int result = 0;
    if (DigitMode == 1 || DigitMode == 3) {
        if (Between(upper, "1", "9"))
            result = first - 48;
        else if (upper == "0")
            result = 10;
        else if (Between(upper, "A", "Z"))
            result = first - 54;
    } else if (DigitMode == 2 && Between(upper, "A", "Z")) {
        result = first - 64;
    }
    return result > NumButtons ? 0 : result;
}

void Keypad::SetButtonSelected(int v)
{
    if (m_busy)
        return;
    m_busy = true;
    m_selected = v == 0 ? NumButtons + 1 : v;
    // A number below 0 presses no button and is carried as it is.
    if (v > NumButtons)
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
