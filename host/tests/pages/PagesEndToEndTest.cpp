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
#include "pages/ctlButtonPanel.h"
#include "pages/ctlGameList.h"
#include "pages/ctlWorkOut.h"
#include "presentation/AppPath.h"
#include "presentation/Presentation.h"
#include "presentation/colSkin.h"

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

// A skin change while a practice game is open leaves nothing of the old skin on the
// practice page: afterwards it shows, pixel for pixel, what it shows when first shown in
// the new skin. Both ways.
TEST(PagesEndToEnd, ASkinChangeDuringAGameLeavesNoTraceOfTheOldSkin)
{
    const e2e::Installation install;
    ASSERT_TRUE(install.Error().isEmpty()) << install.Error().toStdString();
    ASSERT_TRUE(install.WriteFile("Testa/GameSettings.ini", "[config]\nname=Testa Sums\ncomponent=Testa\n"
                                  "timelimit=120\ncategory=Testing\nlevels=3\n"));
    install.Use();
    QString said;
    ASSERT_TRUE(install.AddComponent(KELVARA_TEST_PLUGIN, KELVARA_REGSVR, said)) << said.toStdString();

    // The practice page in `skin` with the test game chosen; with `before`, the game was
    // started in that skin and `skin` chosen while it was open.
    const auto practicePage = [](const QString &skin, const QString &before) {
        e2e::Answerer answerer;
        QImage shot;
        if (!e2e::StartHost(answerer)) {
            ADD_FAILURE() << answerer.failures.join("\n").toStdString();
            return shot;
        }
        // Every skin on offer, whatever this screen's size.
        gSkins = std::make_unique<colSkin>(AppPath() + "/skins", QSizeF(1920, 1200));
        const auto use = [](const QString &name) {
            gSkin = gSkins->Item(name);
            gMainWindow->SetSkin();
        };
        use(before.isEmpty() ? skin : before);
        gMainWindow->MenuClick("practice");
        auto *page = gMainWindow->findChild<ctlGameList *>();
        std::shared_ptr<CGame> game;
        for (const auto &g : *gGames)
            if (g->Name() == "Testa Sums")
                game = g;
        if (!page || !game) {
            ADD_FAILURE() << "no practice page or no test game";
            return shot;
        }
        // Pressed on the panels, as the player presses them.
        const auto press = [](ctlButtonPanel *panel, qint32 key) {
            for (int i = 1; i <= panel->Count(); ++i)
                if (panel->ID(i) == QString::number(key))
                    panel->SetSelection(i);
        };
        press(page->cCatList(), game->Category());
        press(page->cGameList(), game->Key());
        if (!before.isEmpty()) {
            const QPointer<QWidget> control = e2e::StartPractice(game, 1, answerer);
            EXPECT_TRUE(control);
            use(skin);
            gMainWindow->MenuClick("abandon");
            EXPECT_TRUE(e2e::PracticeEnded(control));
            gMainWindow->MenuClick("practice");
        }
        QCoreApplication::processEvents();
        shot = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString renders = QCoreApplication::applicationDirPath() + "/page-renders";
        QDir().mkpath(renders);
        shot.save(renders + "/practice-" + skin + (before.isEmpty() ? "-fresh" : "-after-" + before) + ".png");
        e2e::CloseHost();
        EXPECT_TRUE(answerer.failures.isEmpty()) << answerer.failures.join("\n").toStdString();
        return shot;
    };
    for (const auto &[from, to] : {std::pair{"Meadow", "Harbour"}, std::pair{"Harbour", "Meadow"}}) {
        SCOPED_TRACE(std::string(from) + " to " + to);
        const QImage fresh = practicePage(to, QString());
        const QImage changed = practicePage(to, from);
        ASSERT_FALSE(fresh.isNull());
        ASSERT_EQ(changed.size(), fresh.size());
        int differ = 0;
        QRect where;
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x)
                if (fresh.pixel(x, y) != changed.pixel(x, y)) {
                    ++differ;
                    where |= QRect(x, y, 1, 1);
                }
        EXPECT_EQ(differ, 0) << "pixels unlike a fresh start, within " << where.x() << "," << where.y() << " "
                             << where.width() << "x" << where.height();
    }
}

// The window shows its frame as the file holds it, and the game area with no page on it
// shows its part of the frame, pixel for pixel, in both skins.
TEST(PagesEndToEnd, TheWindowShowsItsFrameAsTheFileHoldsIt)
{
    const e2e::Installation install;
    ASSERT_TRUE(install.Error().isEmpty()) << install.Error().toStdString();
    install.Use();
    for (const char *skin : {"Harbour", "Meadow"}) {
        SCOPED_TRACE(skin);
        e2e::Answerer answerer;
        ASSERT_TRUE(e2e::StartHost(answerer));
        gSkins = std::make_unique<colSkin>(AppPath() + "/skins", QSizeF(1920, 1200));
        gSkin = gSkins->Item(skin);
        gMainWindow->SetSkin();
        gMainWindow->ShowPane(-1); // no page: the game area shows its background
        QCoreApplication::processEvents();
        const QImage shot = gMainWindow->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage frame = LoadPicture(AppPath() + "/skins/" + skin + "/Frame.gif");
        ASSERT_EQ(shot.size(), frame.size());
        QRegion seen = gMainWindow->mask().isEmpty() ? QRegion(frame.rect()) : gMainWindow->mask();
        QWidget *area = gMainWindow->GameArea();
        for (QWidget *part : gMainWindow->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (part->isVisible() && part != area)
                seen -= part->geometry();
        for (QWidget *part : area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (part->isVisible())
                seen -= part->geometry().translated(area->pos());
        // Most of the game area is seen.
        EXPECT_GT((seen & area->geometry()).boundingRect().width(), area->width() / 2);
        int compared = 0, differ = 0;
        for (const QRect &r : seen)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    ++compared;
                    differ += shot.pixel(x, y) != frame.pixel(x, y);
                }
        EXPECT_GT(compared, frame.width() * frame.height() / 2);
        EXPECT_EQ(differ, 0);
        e2e::CloseHost();
        EXPECT_TRUE(answerer.failures.isEmpty()) << answerer.failures.join("\n").toStdString();
    }
}

int main(int argc, char **argv) { return e2e::RunTests(argc, argv); }
