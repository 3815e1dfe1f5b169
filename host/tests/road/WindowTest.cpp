#include "FakeFrameworkHost.h"
#include "app/Splash.h"
#include "app/frmQuorra.h"
#include "pages/ctlButtonPanel.h"

#include "cTransPictureBox.h"

#include <QApplication>
#include <QTest>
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

// Only a press on the window's own surface drags it: a press that the game area, a page or
// a game's control leaves unused comes up to the window as well, and must not move it.
TEST(MainWindow, OnlyAPressOnItsOwnSurfaceDragsIt)
{
    FrameworkFixture f;
    frmQuorra window;
    window.SetAskBeforeClosing(false);
    window.resize(700, 520);
    window.show();
    QApplication::processEvents();
    QPoint surface(-1, -1);
    for (int y = 4; y < window.height() && surface.x() < 0; y += 4)
        for (int x = 4; x < window.width() && surface.x() < 0; x += 4)
            if (!window.childAt(QPoint(x, y)))
                surface = QPoint(x, y);
    ASSERT_GE(surface.x(), 0);
    QWidget *area = window.GameArea();
    auto *game = new QWidget(area); // a game's control, with an empty part that takes no press
    game->setGeometry(0, 0, area->width() / 2, area->height());
    game->show();

    const struct {
        const char *what;
        QWidget *target;
        QPoint at;
        bool drags;
    } cases[] = {
        {"the window's surface", &window, surface, true},
        {"the game area", area, QPoint(area->width() * 3 / 4, area->height() / 2), false},
        {"a game's control", game, QPoint(10, 10), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(window.childAt(c.target->mapTo(&window, c.at)), c.target == &window ? nullptr : c.target);
        window.move(40, 40);
        const QPoint start = window.pos();
        QTest::mousePress(c.target, Qt::LeftButton, {}, c.at);
        QTest::mouseMove(c.target, c.at + QPoint(30, 20));
        QTest::mouseRelease(c.target, Qt::LeftButton, {}, c.at + QPoint(30, 20));
        EXPECT_EQ(window.pos(), c.drags ? start + QPoint(30, 20) : start);
    }
}

// A picture box in the window takes the focus on a click and gets its keys, and the window
// still sees each key first: Esc minimises it before the box hears of the key.
TEST(MainWindow, SeesEveryKeyBeforeAFocusedPictureBox)
{
    FrameworkFixture f;
    frmQuorra window;
    window.SetAskBeforeClosing(false);
    window.resize(700, 520);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *box = new cTransPictureBox(window.GameArea());
    box->setStyle(0);
    box->setBorderStyle(0);
    box->setSyncTransparentColor(false);
    box->setTransparentColor(0x00FF00FF);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x40, 0x80));
    box->setPictureFile(picture);
    box->setGeometry(10, 10, 40, 30);
    box->show();
    QList<std::pair<short, bool>> downs; // key code, window minimised by then
    QObject::connect(box, &cTransPictureBox::KeyDown, box,
                     [&](short &code, short &) { downs << std::pair{code, window.isMinimized()}; });

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(downs, (QList<std::pair<short, bool>>{{27, true}}));
}
