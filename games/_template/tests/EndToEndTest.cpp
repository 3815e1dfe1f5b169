// The real host plays the game: it creates "Starter.GameArea" by name in a temporary copy
// of the installation folder, a practice game is played to "gameover" by clicking the
// buttons, and the play is found in the database.
#include "HostHarness.h"
#include "GameEndToEnd.h"

#include "core/GameSession.h"
#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameInterface.h"
#include "pages/ctlGamePlaySummary.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <ini/IniFile.h>

#include <QPointer>
#include <gtest/gtest.h>

namespace {

using e2e::WaitFor;

using e2e::ClickButton;

} // namespace

using StarterEndToEnd = e2e::GameEndToEnd;

TEST_F(StarterEndToEnd, APracticeGameIsPlayedToGameOverAndRecorded)
{
#ifdef KELVARA_GAME_LIBRARY
    // A game kept out of the installation folder joins this copy of it only.
    ASSERT_TRUE(install.AddFolder(KELVARA_GAME_DATA, "Starter"));
    QString said;
    ASSERT_TRUE(install.AddComponent(KELVARA_GAME_LIBRARY, KELVARA_REGSVR, said)) << said.toStdString();
#endif
    const QString settings = install.Path() + "/Starter/GameSettings.ini";
    const QString name = ini::ReadString(settings, "config", "name");
    ASSERT_FALSE(name.isEmpty()) << settings.toStdString();
    ASSERT_TRUE(ini::WriteString(settings, "config", "NumRounds", "3"));
    ASSERT_TRUE(StartHost(name));

    QPointer<QWidget> control = StartPractice(1);
    ASSERT_TRUE(control);
    EXPECT_NE(qobject_cast<IGameArea *>(control), nullptr);
    const auto buttons = control->findChildren<VarnelButton *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_FALSE(buttons[0]->PictureUp().isNull()); // skinned

    // Right twice, then wrong; the game ends itself after the third answer. Each answer
    // comes through after the button's short press, and the host's bar of the share done
    // grows with it.
    ctlGamePlaySummary *strip = gMainWindow->StatusStrip();
    ASSERT_NE(strip, nullptr);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(control);
        const int a = buttons[0]->Caption().toInt(), b = buttons[1]->Caption().toInt();
        ASSERT_NE(a, b);
        const int bigger = a > b ? 0 : 1;
        const int done = strip->CompleteGreen();
        ClickButton(buttons[round < 2 ? bigger : 1 - bigger]);
        ASSERT_TRUE(WaitFor([&] { return !control || strip->CompleteGreen() > done; })) << round;
    }
    ASSERT_TRUE(e2e::PracticeEnded(control));

    EXPECT_TRUE(PracticeRecorded(67, 1)); // two right of three, rounded

    e2e::CloseHost();
}
