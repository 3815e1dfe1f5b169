#include "FakeFrameworkHost.h"
#include "app/Splash.h"
#include "app/frmQuorra.h"
#include "pages/ctlButtonPanel.h"

#include <gtest/gtest.h>

TEST(Startup, SplashStaysUpFiveSecondsUnlessFourHavePassed)
{
    const std::pair<double, int> cases[] = {
        {0.0, 5000}, {2.0, 3000}, {3.9, 1100}, {4.0, 0}, {4.5, 0}, {600.0, 0},
    };
    // A start just before the monotonic clock's midnight means nothing: only the difference counts.
    for (double start : {100.0, 86399.5})
        for (const auto &[elapsed, hold] : cases)
            EXPECT_EQ(SplashHoldMs(start, start + elapsed), hold) << start << "+" << elapsed;
}

TEST(MainWindow, MenuOfEachState)
{
    FrameworkFixture f;
    frmQuorra window;
    const QStringList common{"options", "help", "exit"};
    const QStringList pages = QStringList{"practice", "exercise", "progress", "change player"} + common;
    const std::pair<int, QStringList> cases[] = {
        {0, common},
        {1, pages},
        {2, pages},
        {3, QStringList{"pause", "abandon"} + common},
        {4, QStringList{"pause", "abandon"} + common},
        {5, QStringList{"continue"} + common},
        {6, pages},
        {7, common},
    };
    for (const auto &[state, ids] : cases) {
        window.Session().SetState(state);
        window.MakePanel();
        QStringList shown;
        for (int i = 1; i <= window.Menu()->Count(); ++i)
            shown << window.Menu()->ID(i);
        EXPECT_EQ(shown, ids) << state;
        EXPECT_EQ(window.Menu()->Caption(window.Menu()->Count()), "T314");
    }
}
