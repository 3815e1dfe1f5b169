// Drives the real host in a temporary copy of the installation folder with a small test
// plug-in created by name: a practice game and a workout game are played to their end and
// their rows are checked in the database.
#include "HostHarness.h"

#include "core/GameSession.h"
#include "app/AppGlobals.h"
#include "core/Globals.h"
#include "app/Startup.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "presentation/Presentation.h"
#include "pages/ctlUserInfo.h"
#include "VarnelChart.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

struct Row {
    int score, points, time, mode, level, award;
    bool inWorkout;
};

QList<Row> Plays(const QString &dbPath)
{
    QList<Row> rows;
    const QString sql = QStringLiteral("select GamePlayedScore, GamePlayedPoints, GamePlayedTime, GamePlayedMode, "
                                       "GamePlayedLevel, GamePlayedAward, GamePlayedWorkout from GamePlayed "
                                       "order by GamePlayedKey");
    for (const QVariantList &r : e2e::Rows(dbPath, sql))
        rows << Row{r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt(), r[4].toInt(), r[5].toInt(),
                    !r[6].isNull()};
    return rows;
}

QVariant Ask(QObject *control, const char *method)
{
    QVariant result;
    if (QString(method) == "Words") {
        QStringList words;
        QMetaObject::invokeMethod(control, method, Q_RETURN_ARG(QStringList, words));
        result = words;
    } else if (QString(method) == "Level") {
        int level = 0;
        QMetaObject::invokeMethod(control, method, Q_RETURN_ARG(int, level));
        result = level;
    } else {
        QString text;
        QMetaObject::invokeMethod(control, method, Q_RETURN_ARG(QString, text));
        result = text;
    }
    return result;
}

// What lives in the process: every widget, the main window's objects, the application's
// children and the top-level windows. A start and its end must leave these as they were.
struct Census {
    qsizetype widgets, windowObjects, appObjects, windows;
    bool operator==(const Census &) const = default;
};

void PrintTo(const Census &c, std::ostream *os)
{
    *os << c.widgets << " widgets, " << c.windowObjects << " objects in the main window, " << c.appObjects
        << " application children, " << c.windows << " windows";
}

Census Count()
{
    return {QApplication::allWidgets().size(), gMainWindow->findChildren<QObject *>().size(),
            qApp->children().size(), QApplication::topLevelWidgets().size()};
}

} // namespace

TEST(EndToEnd, PracticeAndWorkoutGamesAreRecorded)
{
    const e2e::Installation install;
    ASSERT_TRUE(install.Error().isEmpty()) << install.Error().toStdString();
    const QString app = install.Path();

    // The test game: its library beside the others, its folder with settings and instructions.
    ASSERT_TRUE(install.WriteFile("Testa/GameSettings.ini", "[config]\nname=Testa Sums\ncomponent=Testa\n"
                                  "timelimit=120\ncategory=Numbers\nlevels=3\nrounds=8\n"));
    ASSERT_TRUE(install.WriteFile("Testa/Instructions.rtf", "{\\rtf1 Add the numbers.}"));
    install.Use();
    QString said;
    ASSERT_TRUE(install.AddComponent(KELVARA_TEST_PLUGIN, KELVARA_REGSVR, said)) << said.toStdString();

    e2e::Answerer answerer;
    ASSERT_EQ(StartKelvara(false), 0) << answerer.failures.join("\n").toStdString();
    ASSERT_NE(gMainWindow, nullptr);
    EXPECT_TRUE(gMainWindow->isVisible());
    EXPECT_EQ(gMainWindow->State(), session::PlayerList);
    // The window wears the first skin: the frame's size and shape, and the host's sounds.
    ASSERT_NE(gSkin, nullptr);
    EXPECT_EQ(gMainWindow->size(), gSkin->Frame().picture().size());
    EXPECT_FALSE(gMainWindow->mask().isEmpty());
    EXPECT_FALSE(gMainWindow->mask().contains(QPoint(0, 0)));
    ASSERT_NE(gSounds, nullptr);
    EXPECT_TRUE(gSounds->Item("start").Loaded());

    const auto game = gGames->GameByName("Testa Sums");
    ASSERT_NE(game, nullptr);
    e2e::NewPlayer("Ann");

    // Practice at level 2.
    gMainWindow->MenuClick("practice");
    EXPECT_EQ(gMainWindow->State(), session::PracticeList);
    bool ok = false;
    gMainWindow->StartGame(game, 2, ok);
    ASSERT_TRUE(ok) << answerer.messages.join("\n").toStdString();
    EXPECT_EQ(gMainWindow->State(), session::PracticeGame);
    QPointer<QWidget> control = gMainWindow->GameControl();
    ASSERT_TRUE(control);
    EXPECT_EQ(Ask(control, "Level").toInt(), 2);
    EXPECT_EQ(Ask(control, "Path").toString(), app + "/Testa/");
    EXPECT_EQ(Ask(control, "Rounds").toString(), "8");
    // Esc hides the window, which pauses the game, and the game hears the key as well.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : gMainWindow;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(focus, &esc);
    EXPECT_EQ(gMainWindow->State(), session::Paused);
    gMainWindow->showNormal();
    gMainWindow->MenuClick("continue");
    EXPECT_EQ(gMainWindow->State(), session::PracticeGame);
    QMetaObject::invokeMethod(control, "Finish");
    EXPECT_EQ(Ask(control, "Words").toStringList(), (QStringList{"start", "keypress", "score", "unload"}));
    EXPECT_EQ(gMainWindow->State(), session::PracticeList);
    EXPECT_EQ(gMainWindow->GameControl(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(control.isNull()); // removed once its own call was over
    EXPECT_EQ(answerer.messages.size(), 1);

    // Idle time runs out before the workout: whatever was being built ahead is done.
    const auto idle = [] {
        auto *page = gMainWindow->findChild<ctlUserInfo *>();
        for (int pass = 0; page && pass < 1000 && page->BuildingAhead(); ++pass)
            QCoreApplication::processEvents();
        return page;
    };
    idle();

    // A workout game at level 1, ended by the game well inside its 120 seconds.
    gMainWindow->MenuClick("exercise");
    EXPECT_EQ(gMainWindow->State(), session::WorkoutPage);
    gMainWindow->PlayGame(game, 1);
    EXPECT_EQ(gMainWindow->State(), session::WorkoutGame);
    control = gMainWindow->GameControl();
    ASSERT_TRUE(control);
    QMetaObject::invokeMethod(control, "Finish");
    EXPECT_EQ(answerer.sheets, 1);
    EXPECT_EQ(gMainWindow->State(), session::WorkoutPage);

    const QList<Row> rows = Plays(install.Database());
    ASSERT_EQ(rows.size(), 2);
    // Practice: score 75.5 read as 76, points the score, time taken, mode 3, no workout.
    EXPECT_EQ(rows[0].score, 76);
    EXPECT_EQ(rows[0].points, 76);
    EXPECT_LE(rows[0].time, 2);
    EXPECT_EQ(rows[0].mode, 3);
    EXPECT_EQ(rows[0].level, 2);
    EXPECT_EQ(rows[0].award, 0);
    EXPECT_FALSE(rows[0].inWorkout);
    // Workout: time left, a full time bonus and an award.
    EXPECT_EQ(rows[1].score, 76);
    EXPECT_GE(rows[1].time, 118);
    EXPECT_GE(rows[1].points, 150);
    EXPECT_EQ(rows[1].mode, 1);
    EXPECT_EQ(rows[1].level, 1);
    EXPECT_EQ(rows[1].award, 1);
    EXPECT_TRUE(rows[1].inWorkout);
    const auto record = gPlayer->GameData()->Item(game->Key());
    EXPECT_EQ(record->Awards(), 1);
    EXPECT_EQ(record->UnspentAwards(), 1);

    // The progress page was built ahead once the play was stored: shown now, its chart is
    // drawn already and holds the workout's points.
    auto *progress = idle();
    ASSERT_NE(progress, nullptr);
    const VarnelChart &chart = *progress->Chart();
    bool drawn = false;
    for (int i = 0; i < chart.Model().SeriesCount(); ++i)
        drawn |= chart.Model().Series(i)->YValues() == std::vector<double>{double(rows[1].points)};
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(chart.Model().HasPictureFor(plessa::MakeSurface(chart.contentsRect().size())));
    gMainWindow->MenuClick("progress");
    EXPECT_EQ(gMainWindow->State(), session::PlayerDetails);
    EXPECT_TRUE(chart.isVisible());

    e2e::CloseHost();
    EXPECT_TRUE(answerer.failures.isEmpty());
}

// Every installed game started and abandoned again and again from the practice page, as the
// player does: the third round leaves the process holding what the first left.
TEST(EndToEnd, RepeatedStartsKeepNothingBehind)
{
    const e2e::Installation install;
    ASSERT_TRUE(install.Error().isEmpty()) << install.Error().toStdString();
    install.Use();
    e2e::Answerer answerer;
    ASSERT_TRUE(e2e::StartHost(answerer));
    ASSERT_GT(gGames->Count(), 0);
    for (const auto &game : *gGames) {
        SCOPED_TRACE(game->Name().toStdString());
        Census first{};
        for (int round = 1; round <= 3; ++round) {
            const QPointer<QWidget> control = e2e::StartPractice(game, 1, answerer);
            ASSERT_TRUE(control);
            QCoreApplication::processEvents();
            gMainWindow->MenuClick("abandon");
            ASSERT_TRUE(e2e::PracticeEnded(control));
            QCoreApplication::processEvents();
            if (round == 1)
                first = Count();
        }
        EXPECT_EQ(Count(), first);
    }
    e2e::CloseHost();
    EXPECT_TRUE(answerer.failures.isEmpty()) << answerer.failures.join("\n").toStdString();
}

int main(int argc, char **argv) { return e2e::RunTests(argc, argv); }
