// The real host plays the pairs game: it creates "Dabrix.GameArea" by name in a temporary
// copy of the installation folder, the preview holds the clock, every pair is found by
// clicks, and the play is found in the database.
#include "HostHarness.h"
#include "GameEndToEnd.h"
#include "Pairs.h"

#include "core/GameSession.h"
#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameInterface.h"

#include <ini/IniFile.h>

#include <QDir>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using e2e::Click;

} // namespace

using DabrixEndToEnd = e2e::GameEndToEnd;

TEST_F(DabrixEndToEnd, APracticeGameIsPlayedToTheLastPairAndRecorded)
{
    // Four cards and a two-second preview keep the game short.
    ASSERT_TRUE(Configure("Dabrix", {{"Rows1", "2"}, {"Cols1", "2"}, {"ShowFor", "2"}}));
    ASSERT_TRUE(StartHost("Pairs"));
    QPointer<QWidget> control = StartPractice(1);
    ASSERT_TRUE(control);
    EXPECT_NE(qobject_cast<IGameArea *>(control), nullptr);
    EXPECT_TRUE(answerer.messages.isEmpty()) << answerer.messages.join("\n").toStdString();

    const e2e::Shots shot("dabrix");
    shot("preview");
    QTest::qWait(1500);
    EXPECT_EQ(gMainWindow->TimeTaken(), 0) << "the clock waits during the preview";
    QTest::qWait(800); // the rest of the preview: clicks wait for it

    // A taken card leaves the table's colour at its centre.
    const auto taken = [&](int i) {
        const dabrix::CardRect r = dabrix::CardPlace(i, 2, 2, control->width(), control->height());
        return control->grab().toImage().pixelColor(r.left + r.width / 2, r.top + r.height / 2) ==
               QColor(226, 232, 240);
    };
    const auto centre = [&](int i) {
        const dabrix::CardRect r = dabrix::CardPlace(i, 2, 2, control->width(), control->height());
        return QPoint(r.left + r.width / 2, r.top + r.height / 2);
    };
    // Every pair of cards still on the table, in turn, until the game ends.
    for (int a = 0; a < 4 && control; ++a)
        for (int b = a + 1; b < 4 && control; ++b) {
            if (taken(a) || taken(b))
                continue;
            Click(control, centre(a));
            Click(control, centre(b));
            if (a == 0)
                shot("try");
            QTest::qWait(650);
        }
    ASSERT_TRUE(e2e::PracticeEnded(control));

    EXPECT_TRUE(PracticeRecorded(100, 1));
    e2e::CloseHost();
}
