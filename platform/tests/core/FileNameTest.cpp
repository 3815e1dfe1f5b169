/*
 * Checks that IsPlainFileName accepts a name only when it stays in its own folder. Empty names,
 * "." and "..", separators of either system, and embedded NUL characters are refused. Dots
 * elsewhere, leading or repeated, are allowed.
 */
#include "core/FileName.h"

#include <gtest/gtest.h>

// Names come from settings files written on either system.
TEST(IsPlainFileName, OnlyNamesThatStayInTheirFolder)
{
    const struct {
        QString name;
        bool plain;
    } cases[] = {
        {"Up.gif", true},
        {"BACK.PNG", true},
        {"a.b.c", true},
        {"name with spaces.wav", true},
        {"memory...", true},
        {"a..b", true},
        {"Right..gif", true},
        {"...", true},
        {".hidden", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../Secret.png", false},
        {"sub/Up.gif", false},
        {"sub\\Up.gif", false},
        {"..\\Up.gif", false},
        {"/etc/passwd", false},
        {QString::fromUtf8("a\0b", 3), false}, // cut short to "a" by a file call
        {QString::fromUtf8("Up.gif\0", 7), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kel::IsPlainFileName(c.name), c.plain) << c.name.toStdString() << " (" << c.name.size() << ")";
}
