/*
 * Checks that a set application path replaces the default until a null string restores the earlier
 * one.
 */
#include "presentation/AppPath.h"

#include <gtest/gtest.h>

TEST(AppPath, OverrideWinsUntilCleared)
{
    const QString before = AppPath();
    SetAppPath("/tmp/kelvara-folder");
    EXPECT_EQ(AppPath(), "/tmp/kelvara-folder");
    SetAppPath(QString());
    EXPECT_EQ(AppPath(), before);
}
