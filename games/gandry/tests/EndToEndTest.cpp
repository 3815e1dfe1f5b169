// The real host plays the number crunch game: it creates "Gandry.GameArea" by name in a
// temporary copy of the installation folder; a practice game of two rounds is played to its
// end by dragging each tray tile into an empty slot of its size, and the play is found in
// the database.
#include "HostHarness.h"
#include "GameEndToEnd.h"
#include "testing/TileScreen.h"

#include "core/GameSession.h"
#include "core/Globals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"

#include <cTransPictureBox.h>
#include <ini/IniFile.h>

#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

using e2e::WaitFor;

using GandryEndToEnd = e2e::GameEndToEnd;

TEST_F(GandryEndToEnd, APracticeGameIsPlayedByDragsAndRecorded)
{
    ASSERT_TRUE(Configure("Gandry", {{"NumRounds", "2"}, {"ShowWrongFor", "300"}}));
    ASSERT_TRUE(StartHost("Number Crunch"));
    const e2e::Shots shot("gandry");

    // three numbers, one number and one operator given

    QPointer<QWidget> control = StartPractice(3);
    ASSERT_TRUE(control);
    const auto boxes = control->findChildren<cTransPictureBox *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(boxes.size(), 2); // tick and cross
    cTransPictureBox *tick = boxes[0], *cross = boxes[1];
    shot("start");

    int solved = 0;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(WaitFor([&] { return control && !tick->isVisible(); }));
        int drops = 0;
        for (;;) {
            const QImage picture = control->grab().toImage();
            std::vector<QRect> tray;
            for (const QRect &t : kgame::testing::YellowTiles(picture))
                if (t.top() >= 190)
                    tray.push_back(t);
            if (tray.empty())
                break;
            // A number tile (50 pixels) goes to a number slot, an operator (36) to an operator slot.
            const bool number = tray.front().width() > 40;
            const std::vector<QRect> empty =
                number ? kgame::testing::EmptySlots(picture, 100, 50) : kgame::testing::EmptySlots(picture, 107, 36);
            ASSERT_FALSE(empty.empty());
            kgame::testing::DragTo(control, tray.front().center(), empty.front().center());
            ++drops;
        }
        EXPECT_EQ(drops, 3);
        ASSERT_TRUE(!control || tick->isVisible());
        if (!control)
            break;
        solved += cross->isVisible() ? 0 : 1;
        shot(QStringLiteral("round%1").arg(round + 1));
    }
    ASSERT_TRUE(e2e::PracticeEnded(control));
    EXPECT_TRUE(PracticeRecorded(solved * 50, 3));
    e2e::CloseHost();
}
