// The real host plays the cube net game: it creates "Hoskel.GameArea" by name in a
// temporary copy of the installation folder, each round is answered by a click on a cube,
// and the play is found in the database.
#include "CubeNet.h"
#include "HostHarness.h"
#include "GameEndToEnd.h"

#include "core/GameSession.h"
#include "core/Globals.h"
#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameInterface.h"

#include <ini/IniFile.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using HoskelEndToEnd = e2e::GameEndToEnd;

TEST_F(HoskelEndToEnd, APracticeGameIsAnsweredByClicksAndRecorded)
{
    ASSERT_TRUE(Configure("Hoskel", {{"NumRounds", "2"}, {"ShowWrongFor", "500"}}));
    ASSERT_TRUE(StartHost("Cube Net"));
    QPointer<QWidget> control = StartPractice(1);
    ASSERT_TRUE(control);
    EXPECT_TRUE(answerer.messages.isEmpty()) << answerer.messages.join("\n").toStdString();

    // The middle of the first cube's picture, near the bottom of the area.
    const QRect area = control->rect();
    const hoskel::Row row = hoskel::LayoutCubes(area.width(), area.height(), 3);
    for (int round = 0; round < 2 && control; ++round) {
        const QPoint at(int(row.lefts[0]) + row.size / 2, hoskel::CubeTop + row.size / 2);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), control->mapToGlobal(QPointF(at)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &press);
        if (round == 0)
            e2e::Shots("hoskel")();
        QTest::qWait(700);
    }
    ASSERT_TRUE(e2e::PracticeEnded(control));
    const QList<QVariantList> rows = e2e::Plays(install.Database());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0][0].toInt() == 0 || rows[0][0].toInt() == 50 || rows[0][0].toInt() == 100)
        << rows[0][0].toInt();
    e2e::CloseHost();
}

TEST_F(HoskelEndToEnd, SettingsThatCannotMakeAGameStopTheStartWithTheReason)
{
    ASSERT_TRUE(Configure("Hoskel", {{"NumRounds", "0"}}));
    ASSERT_TRUE(StartHost("Cube Net"));
    EXPECT_TRUE(PracticeStartRefused("Cube Net", "NumRounds must be 1 or more", "Error in the game's settings."));
    e2e::CloseHost();
}
