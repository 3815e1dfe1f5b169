// The real host plays the mental arithmetic game: it creates "Lurren.GameArea" by name in a
// temporary copy of the installation folder, a practice game is played to its end by
// clicking answers (two right, one wrong), and the play is found in the database.
#include "Evaluate.h"
#include "HostHarness.h"
#include "GameEndToEnd.h"

#include "core/GameSession.h"
#include "core/Globals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameInterface.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <ini/IniFile.h>

#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using e2e::WaitFor;

using e2e::ClickButton;

} // namespace

using LurrenEndToEnd = e2e::GameEndToEnd;

TEST_F(LurrenEndToEnd, APracticeGameIsPlayedByClicksAndRecorded)
{
    ASSERT_TRUE(Configure("Lurren", {{"NumQuestions", "3"}}));
    ASSERT_TRUE(StartHost("Mental Arithmetic"));
    const e2e::Shots shot("lurren");
    shot.Instructions(game, 1);

    // three numbers at a time

    QPointer<QWidget> control = StartPractice(6);
    ASSERT_TRUE(control);
    const auto buttons = control->findChildren<VarnelButton *>(QString(), Qt::FindDirectChildrenOnly);
    const auto boxes = control->findChildren<cTransPictureBox *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 4);
    ASSERT_EQ(boxes.size(), 9); // tick, cross, title, three numbers, two operators, "=   ?"
    cTransPictureBox *tick = boxes[0], *cross = boxes[1];
    EXPECT_FALSE(buttons[0]->PictureUp().isNull()); // skinned
    shot("start");

    int right = 0;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(WaitFor([&] { return control && !tick->isVisible(); }));
        // The sum as the player reads it: X is times, ÷ divides.
        QString sum;
        for (int i = 3; i < 8; ++i)
            sum += boxes[i]->Caption();
        sum.replace("X", "*").replace(QChar(0x00F7), "/");
        const double value = kgame::EvaluateExpression(sum.toStdString());
        int pick = -1;
        for (int i = 0; i < 4; ++i)
            if (buttons[i]->Caption().toDouble() == value)
                pick = i;
        ASSERT_GE(pick, 0) << sum.toStdString();
        ClickButton(buttons[round < 2 ? pick : (pick + 1) % 4]);
        ASSERT_TRUE(WaitFor([&] { return !control || tick->isVisible(); }));
        if (!control)
            break;
        right += cross->isVisible() ? 0 : 1;
        if (round == 2)
            shot("marks");
    }
    ASSERT_TRUE(e2e::PracticeEnded(control));
    EXPECT_EQ(right, 2);
    EXPECT_TRUE(PracticeRecorded(67, 6));
    e2e::CloseHost();
}
