// The real host plays the pairs game: it creates "Dabrix.GameArea" by name in a temporary
// copy of the installation folder, the preview holds the clock, every pair is found by
// clicks, and the play is found in the database.
#include "HostHarness.h"
#include "Pairs.h"

#include "core/GameSession.h"
#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "kelvara/GameArea.h"

#include <ini/IniFile.h>

#include <QDir>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using e2e::Click;

} // namespace

TEST(DabrixEndToEnd, APracticeGameIsPlayedToTheLastPairAndRecorded)
{
    const e2e::Installation install;
    ASSERT_TRUE(install.Error().isEmpty()) << install.Error().toStdString();
    // Four cards and a two-second preview keep the game short.
    const QString ini = install.Path() + "/Dabrix/GameSettings.ini";
    ASSERT_TRUE(ini::WriteString(ini, "config", "Rows1", "2"));
    ASSERT_TRUE(ini::WriteString(ini, "config", "Cols1", "2"));
    ASSERT_TRUE(ini::WriteString(ini, "config", "ShowFor", "2"));
    install.Use();

    e2e::Answerer answerer;
    ASSERT_TRUE(e2e::StartHost(answerer));
    const auto game = gGames->GameByName("Pairs");
    ASSERT_NE(game, nullptr);
    QPointer<QWidget> control = e2e::StartPractice(game, 1, answerer);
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

    const QList<QVariantList> rows = e2e::Plays(install.Database());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 100);
    EXPECT_EQ(rows[0][1].toInt(), session::ModePractice);
    EXPECT_EQ(rows[0][2].toInt(), 1);
    e2e::CloseHost();
}

int main(int argc, char **argv) { return e2e::RunTests(argc, argv); }
