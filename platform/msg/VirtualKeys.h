#pragma once
// The platform's virtual-key codes: what key messages and the controls' key events carry in
// place of the toolkit's key values. One table serves both directions.
#include "core/Api.h"

#include <Qt>

namespace msg {

enum : int {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12, // Alt
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,
    VK_F24 = 0x87,
};

// The virtual-key code of a toolkit key ('A' for a and A, '1' for 1 and !, the numeric pad's
// own codes when `modifiers` holds the keypad flag). 0 for a key the platform has no code for.
KPLATFORM_API int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers = {});

// The toolkit key of a virtual-key code; `keypad` is set for the numeric pad's keys.
// Qt::Key_unknown for a code without a key.
KPLATFORM_API int QtKeyOf(int virtualKey, bool *keypad = nullptr);

} // namespace msg
