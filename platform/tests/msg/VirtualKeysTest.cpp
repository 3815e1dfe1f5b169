// The virtual-key table: the codes the platform gives each key, both ways.
#include "msg/VirtualKeys.h"

#include <gtest/gtest.h>

// Each key and modifier set must give the listed code, and each nonzero code must give a key back.
TEST(VirtualKeys, KeysGiveThePlatformsCodesAndBack)
{
    struct Case {
        int qt;
        Qt::KeyboardModifiers mods;
        int vk;
        // Keypad Enter comes back as Return, and a shifted symbol as the unshifted key that makes
        // it.
        int back; // the key the code gives back (0: the same key)
    } cases[] = {
        {Qt::Key_Return, {}, 13, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, 13, Qt::Key_Return},
        {Qt::Key_Escape, {}, 27, 0},
        {Qt::Key_Backspace, {}, 8, 0},
        {Qt::Key_Tab, {}, 9, 0},
        {Qt::Key_Space, {}, 32, 0},
        {Qt::Key_Left, {}, 37, 0},
        {Qt::Key_Up, {}, 38, 0},
        {Qt::Key_Right, {}, 39, 0},
        {Qt::Key_Down, {}, 40, 0},
        {Qt::Key_PageUp, {}, 33, 0},
        {Qt::Key_Home, {}, 36, 0},
        {Qt::Key_Delete, {}, 46, 0},
        {Qt::Key_Shift, Qt::ShiftModifier, 16, 0},
        {Qt::Key_Control, {}, 17, 0},
        {Qt::Key_Alt, {}, 18, 0},
        {Qt::Key_F1, {}, 112, 0},
        {Qt::Key_F12, {}, 123, 0},
        {Qt::Key_A, {}, 65, 0},
        {Qt::Key_A, Qt::ShiftModifier, 65, 0},
        {Qt::Key_Z, {}, 90, 0},
        {Qt::Key_0, {}, 48, 0},
        {Qt::Key_7, {}, 55, 0},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49, Qt::Key_1}, // shift+1 is the key 1
        {Qt::Key_7, Qt::KeypadModifier, 0x67, 0},           // the numeric pad's own codes
        {Qt::Key_Plus, Qt::KeypadModifier, 0x6B, 0},
        {Qt::Key_Plus, Qt::ShiftModifier, 0xBB, Qt::Key_Equal},
        {Qt::Key_Minus, {}, 0xBD, 0},
        {Qt::Key_Period, Qt::KeypadModifier, 0x6E, 0},
        {Qt::Key_Comma, {}, 0xBC, 0},
        {Qt::Key_Slash, {}, 0xBF, 0},
        {Qt::Key_Apostrophe, {}, 0xDE, 0},
        {Qt::Key_Adiaeresis, {}, 0, Qt::Key_unknown},      // no code of its own
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qt);
        EXPECT_EQ(msg::VirtualKeyOf(c.qt, c.mods), c.vk);
        // A code of 0 means the key has none, so there is nothing to map back.
        if (c.vk == 0)
            continue;
        bool pad = false;
        EXPECT_EQ(msg::QtKeyOf(c.vk, &pad), c.back ? c.back : c.qt);
        // The pad flag is set only for the numeric pad's own codes; keypad Enter shares Return's
        // code, so it comes back without the flag.
        EXPECT_EQ(pad, c.mods.testFlag(Qt::KeypadModifier) && c.qt != Qt::Key_Enter);
    }
    // A code with no key gives Key_unknown, and the pad pointer may be left out.
    EXPECT_EQ(msg::QtKeyOf(0xFF), Qt::Key_unknown);
}
