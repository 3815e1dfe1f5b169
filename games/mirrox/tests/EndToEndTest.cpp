// The real host plays the anagram game: it creates "Mirrox.GameArea" by name in a temporary
// copy of the installation folder; a practice game is played to its end, the first word by
// dragging every tile into a slot, the second by passing; the play is found in the database
// and the player's place in the list moves on by the two words shown.
#include "HostHarness.h"
#include "GameEndToEnd.h"
#include "testing/TileScreen.h"

#include "core/GameSession.h"
#include "core/Globals.h"
#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <ini/IniFile.h>

#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

using e2e::WaitFor;

using MirroxEndToEnd = e2e::GameEndToEnd;

TEST_F(MirroxEndToEnd, APracticeGameIsPlayedByDragsAndRecorded)
{
    ASSERT_TRUE(Configure("Mirrox", {{"NumRounds", "2"}, {"ShowWrongFor", "300"}}));
    ASSERT_TRUE(StartHost("Anagrams"));
    const e2e::Shots shot("mirrox");

    QPointer<QWidget> control = StartPractice(1);
    ASSERT_TRUE(control);
    const auto boxes = control->findChildren<cTransPictureBox *>(QString(), Qt::FindDirectChildrenOnly);
    const auto buttons = control->findChildren<VarnelButton *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(boxes.size(), 4); // tick, cross, title, clue
    ASSERT_EQ(buttons.size(), 1);
    cTransPictureBox *tick = boxes[0], *cross = boxes[1];
    EXPECT_EQ(boxes[2]->Caption(), "Four letters");
    shot("start");

    // First word: every tray tile into the first empty slot.
    int drops = 0;
    for (;;) {
        const QImage picture = control->grab().toImage();
        std::vector<QRect> tray;
        for (const QRect &t : kgame::testing::YellowTiles(picture))
            if (t.top() >= 190)
                tray.push_back(t);
        const std::vector<QRect> empty = kgame::testing::EmptySlots(picture, 100, 35);
        if (tray.empty() || empty.empty())
            break;
        kgame::testing::DragTo(control, tray.front().center(), empty.front().center());
        ++drops;
        if (drops == 2)
            shot("mid-play");
    }
    EXPECT_EQ(drops, 4);
    ASSERT_TRUE(tick->isVisible());
    const int solved = cross->isVisible() ? 0 : 1;
    shot("first-word");
    ASSERT_TRUE(WaitFor([&] { return !tick->isVisible(); }));

    // Second word: passed. The answer shows with the cross, then the game ends.
    emit buttons[0]->Click();
    EXPECT_TRUE(cross->isVisible());
    shot("passed");
    ASSERT_TRUE(e2e::PracticeEnded(control));

    EXPECT_TRUE(PracticeRecorded(solved * 50, 1));
    // The next game starts at the third word: level 1's stored value is that word + 1.
    const QList<QVariantList> info = e2e::Rows(install.Database(), "select PlayerGameInfo from PlayerGame");
    ASSERT_EQ(info.size(), 1);
    EXPECT_EQ(info[0][0].toString().section('|', 0, 0), "4");
    e2e::CloseHost();
}

TEST_F(MirroxEndToEnd, AWorkoutGameEndedByTheClockLeavesItsWordFirstForTheNextGame)
{
    // Words of different lengths, told apart by their empty slots.
    ASSERT_TRUE(Configure("Mirrox", {{"NumRounds", "3"}, {"ShowWrongFor", "300"}}));
    ASSERT_TRUE(install.WriteFile("Mirrox/words1.txt", "Animals\r\nCAT\r\nHORSE\r\nGIRAFFE\r\n"));
    ASSERT_TRUE(StartHost("Anagrams"));
    const auto EmptySlots = [](QWidget *control) {
        return int(kgame::testing::EmptySlots(control->grab().toImage(), 100, 35).size());
    };

    // A workout game: CAT is passed, and the clock runs out while HORSE is on the board.
    gMainWindow->MenuClick("exercise");
    gMainWindow->PlayGame(game, 1);
    ASSERT_EQ(gMainWindow->State(), session::WorkoutGame);
    QPointer<QWidget> control = gMainWindow->GameControl();
    ASSERT_TRUE(control);
    EXPECT_EQ(EmptySlots(control), 3);
    const auto buttons = control->findChildren<VarnelButton *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 1);
    emit buttons[0]->Click();
    ASSERT_TRUE(WaitFor([&] { return EmptySlots(control) == 5; }));
    gMainWindow->Session().TimeUp();
    ASSERT_TRUE(WaitFor([&] { return gMainWindow->State() == session::WorkoutPage; }));
    // Only this game keeps a place of its own in the player's games.
    const QList<QVariantList> info =
        e2e::Rows(install.Database(), "select PlayerGameInfo from PlayerGame where PlayerGameInfo <> ''");
    ASSERT_EQ(info.size(), 1);
    EXPECT_EQ(info[0][0].toString().section('|', 0, 0), "3"); // the next game starts at word 2

    // The next game opens on HORSE, not GIRAFFE.
    control = StartPractice(1);
    ASSERT_TRUE(control);
    EXPECT_EQ(EmptySlots(control), 5);
    e2e::CloseHost();
}
