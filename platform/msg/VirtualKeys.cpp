/*
 * Translates key codes between Qt and the platform's virtual keys, in both directions. Digits and
 * capital letters pass through unchanged, because both sides use their ASCII codes. F1 to F24 map
 * by offset. Numeric pad keys depend on the keypad modifier going one way and set the keypad flag
 * coming back. Every other key is found by a linear search of a table. Where several Qt keys share
 * one virtual key, the first matching row decides the reverse mapping, so the two functions are
 * not exact inverses.
 */
#include "msg/VirtualKeys.h"

namespace msg {
namespace {

// One table row, pairing a Qt key code with a virtual-key code; both functions search the tables
// in order.
struct KeyCode {
    int qt;
    int vk;
};

// Keys other than letters, digits and function keys. Where several keys share a code the
// first one listed is what the code gives back. Punctuation follows the US layout, where
// a key's shifted sign has the code of the key.
constexpr KeyCode kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Select, 0x29},
    {Qt::Key_Printer, 0x2A},
    {Qt::Key_Execute, 0x2B},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_SysReq, 0x2C},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, 0x2F},
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Super_L, 0x5B},
    {Qt::Key_Super_R, 0x5C},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_Sleep, 0x5F},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    {Qt::Key_Back, 0xA6},
    {Qt::Key_Forward, 0xA7},
    {Qt::Key_Refresh, 0xA8},
    {Qt::Key_Stop, 0xA9},
    {Qt::Key_Search, 0xAA},
    {Qt::Key_Favorites, 0xAB},
    {Qt::Key_HomePage, 0xAC},
    {Qt::Key_VolumeMute, 0xAD},
    {Qt::Key_VolumeDown, 0xAE},
    {Qt::Key_VolumeUp, 0xAF},
    {Qt::Key_MediaNext, 0xB0},
    {Qt::Key_MediaPrevious, 0xB1},
    {Qt::Key_MediaStop, 0xB2},
    {Qt::Key_MediaTogglePlayPause, 0xB3},
    {Qt::Key_MediaPlay, 0xB3},
    {Qt::Key_LaunchMail, 0xB4},
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
};

// Keys of the numeric pad that have codes of their own (its digits aside).
constexpr KeyCode kPadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY},
    {Qt::Key_Plus, VK_ADD},
    {Qt::Key_Comma, 0x6C},
    {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},
    {Qt::Key_Slash, VK_DIVIDE},
};

} // namespace

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // With the keypad modifier, Qt::Key_5 gives VK_NUMPAD0 + 5; without it, it gives Key_5 itself,
    // which is '5'.
    const bool pad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return pad ? VK_NUMPAD0 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    // The function keys are contiguous on both sides, so Qt::Key_F3 gives VK_F1 + 2.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    // The pad table is searched before kKeys, so Qt::Key_Plus from the pad gives VK_ADD instead of
    // 0xBB. Without the modifier the pad table is skipped.
    if (pad)
        for (const KeyCode &k : kPadKeys)
            if (k.qt == qtKey)
                return k.vk;
    for (const KeyCode &k : kKeys)
        if (k.qt == qtKey)
            return k.vk;
    // 0 for any key found in none of the tables.
    return 0;
}

int QtKeyOf(int virtualKey, bool *keypad)
{
    // The flag is reset first, so it is defined on every return, including Key_unknown.
    if (keypad)
        *keypad = false;
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24)
        return Qt::Key_F1 + (virtualKey - VK_F1);
    // Pad digits come back as plain Qt digits with the keypad flag set. A caller that adds
    // Qt::KeypadModifier then gets the same virtual key back from VirtualKeyOf.
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9) {
        if (keypad)
            *keypad = true;
        return Qt::Key_0 + (virtualKey - VK_NUMPAD0);
    }
    // VK_ADD returns Qt::Key_Plus with the flag set. Because this table comes first, pad codes
    // never reach kKeys.
    for (const KeyCode &k : kPadKeys)
        if (k.vk == virtualKey) {
            if (keypad)
                *keypad = true;
            return k.qt;
        }
    // For shared codes the first row wins: 0xBB returns Qt::Key_Equal, not Key_Plus, and VK_TAB
    // returns Key_Tab, not Key_Backtab.
    for (const KeyCode &k : kKeys)
        if (k.vk == virtualKey)
            return k.qt;
    // A virtual key listed nowhere comes back as Qt::Key_unknown.
    return Qt::Key_unknown;
}

} // namespace msg
