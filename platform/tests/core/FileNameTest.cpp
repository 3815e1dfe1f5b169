#include "core/FileName.h"

#include <gtest/gtest.h>

// Names come from settings files written on either system.
TEST(IsPlainFileName, OnlyNamesThatStayInTheirFolder)
{
    for (const char *good : {"Up.gif", "BACK.PNG", "a.b.c", "name with spaces.wav"})
        EXPECT_TRUE(kel::IsPlainFileName(QString::fromUtf8(good))) << good;
    for (const char *bad : {"", "..", "../Secret.png", "sub/Up.gif", "sub\\Up.gif", "..\\Up.gif", "/etc/passwd", "a..b"})
        EXPECT_FALSE(kel::IsPlainFileName(QString::fromUtf8(bad))) << bad;
}
