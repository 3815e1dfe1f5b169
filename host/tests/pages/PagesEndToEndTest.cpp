// The real host in a temporary copy of the installation folder, with the test plug-in: a
// player is created on the player list, takes the first game of a new workout, and the
// workout page shows the game's points and its category's tick.
#include "HostHarness.h"

#include "core/GameSession.h"
#include "app/AppGlobals.h"
#include "core/Globals.h"
#include "app/Startup.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "pages/AwardPictures.h"
#include "pages/FaceButton.h"
#include "pages/ctlPlayerlist.h"
#include "pages/ctlWorkOut.h"

#include "VarnelButton.h"
#include "cTransPictureBox.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

int WorkoutPoints(const QString &dbPath)
{
    const QList<QVariantList> rows =
        e2e::Rows(dbPath, QStringLiteral("select GamePlayedPoints from GamePlayed where GamePlayedMode=1"));
    return rows.isEmpty() ? -1 : rows[0][0].toInt();
}

} // namespace

TEST(PagesEndToEnd, NewPlayerTakesTheFirstWorkoutGame)
{
    const e2e::Installation install;
    ASSERT_TRUE(install.Error().isEmpty()) << install.Error().toStdString();

    // The test game alone in a category of its own, so it is the one due there.
    ASSERT_TRUE(install.WriteFile("Testa/GameSettings.ini", "[config]\nname=Testa Sums\ncomponent=Testa\n"
                                  "timelimit=120\ncategory=Testing\nlevels=3\n"));
    install.Use();
    QString said;
    ASSERT_TRUE(install.AddComponent(KELVARA_TEST_PLUGIN, KELVARA_REGSVR, said)) << said.toStdString();

    // The new player's name is typed into the name box.
    e2e::Answerer answerer;
    answerer.name = QStringLiteral("Ann");
    ASSERT_EQ(StartKelvara(false), 0) << answerer.failures.join("\n").toStdString();
    ASSERT_NE(gMainWindow, nullptr);

    // The player list of an empty roster holds the new-player button only.
    auto *list = gMainWindow->findChild<ctlPlayerlist *>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->butPlayer().size(), 1);
    list->Press(0);
    ASSERT_TRUE(gPlayer);
    EXPECT_EQ(gPlayer->Name(), "Ann");
    EXPECT_EQ(gMainWindow->State(), session::PracticeList);

    // A workout: Start, pick the category, Play.
    gMainWindow->MenuClick("exercise");
    auto *page = gMainWindow->findChild<ctlWorkOut *>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(gMainWindow->State(), session::WorkoutPage);
    EXPECT_FALSE(gWorkout);
    page->ClickNextWorkout();
    ASSERT_TRUE(gWorkout);
    int row = -1;
    for (int i = 0; i < page->CatRows().size(); ++i)
        if (page->CatRows()[i].pic->isVisibleTo(page) && page->CatRows()[i].lblCat->Caption() == "Testing")
            row = i;
    ASSERT_GE(row, 0);
    page->ClickCategory(row);
    ASSERT_TRUE(page->DueGame());
    EXPECT_EQ(page->DueGame()->Name(), "Testa Sums");
    EXPECT_TRUE(page->GameRows()[0].butPlay->isVisibleTo(page));
    page->ClickPlay();
    EXPECT_EQ(gMainWindow->State(), session::WorkoutGame);
    QPointer<QWidget> control = gMainWindow->GameControl();
    ASSERT_TRUE(control);
    QMetaObject::invokeMethod(control, "Finish");
    EXPECT_EQ(answerer.sheets, 1);
    EXPECT_EQ(gMainWindow->State(), session::WorkoutPage);

    // The page shows the recorded points in the category and on the game's row, and the tick.
    const int points = WorkoutPoints(install.Database());
    ASSERT_GT(points, 0);
    const auto &cat = page->CatRows()[row];
    EXPECT_TRUE(cat.lblCatScore->isVisibleTo(page));
    EXPECT_EQ(cat.lblCatScore->Caption(), QString::number(points));
    const QImage tick = AwardPictures::Tick();
    const QImage &rowImage = cat.pic->image();
    const int x0 = cat.pic->width() - tick.width() - 10;
    int same = 0, inked = 0;
    for (int y = 0; y < tick.height(); ++y)
        for (int x = 0; x < tick.width(); ++x)
            if (tick.pixel(x, y) != tick.pixel(0, 0)) {
                ++inked;
                same += rowImage.pixel(x0 + x, 25 + y) == tick.pixel(x, y);
            }
    EXPECT_EQ(same, inked);
    const auto &game = page->GameRows()[0];
    EXPECT_EQ(game.lblGame->Caption(), "Testa Sums");
    EXPECT_EQ(game.lblPoints->Caption(), LangText(4006) + " " + QString::number(points));
    EXPECT_FALSE(game.butPlay->isVisibleTo(page));

    // The whole window as the player sees it, for a look.
    const QString renders = QCoreApplication::applicationDirPath() + "/page-renders";
    QDir().mkpath(renders);
    gMainWindow->grab().save(renders + "/window-workout.png");
    gMainWindow->MenuClick("practice");
    gMainWindow->grab().save(renders + "/window-practice.png");
    gMainWindow->MenuClick("change player");
    gMainWindow->grab().save(renders + "/window-players.png");

    e2e::CloseHost();
    EXPECT_TRUE(answerer.failures.isEmpty()) << answerer.failures.join("\n").toStdString();
}

int main(int argc, char **argv) { return e2e::RunTests(argc, argv); }
