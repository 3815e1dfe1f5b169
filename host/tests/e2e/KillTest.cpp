// The real host killed while a finished game's box waits for the player: the play was
// stored when the game ended, with the workout and the player's standing in the game.
// The host runs in a child process (this program again, running the disabled child test),
// which says when the box is up; the test then kills it and reads the database.
#include "HostHarness.h"

#include "app/AppGlobals.h"
#include "app/Startup.h"
#include "app/frmQuorra.h"
#include "com/Com.h"
#include "core/GameSession.h"
#include "core/Globals.h"
#include "core/model/DataGlobals.h"
#include "core/model/PlayerGame.h"
#include "pages/frmMsgBox.h"
#include "pages/frmScore.h"
#include "presentation/AppPath.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

const char kFolder[] = "KELVARA_KILL_FOLDER";
const char kMode[] = "KELVARA_KILL_MODE";

// Child: "BOX UP" on its output once a score sheet or message box is shown.
void SayWhenABoxIsUp()
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && (qobject_cast<frmScore *>(w) || qobject_cast<frmMsgBox *>(w))) {
                std::fputs("BOX UP\n", stdout);
                std::fflush(stdout);
                timer->stop();
                return;
            }
        }
    });
    timer->start(20);
}

struct Outcome {
    bool boxUp = false;
    bool killed = false;
    QString output;
};

void StartChild(QProcess &child, const QString &folder, const QString &mode, const char *test)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kFolder, folder);
    env.insert(kMode, mode);
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=KillChild.") + test, "--gtest_also_run_disabled_tests"});
}

// Runs the child to its box, runs `whileUp` then, and kills the child.
Outcome PlayAndKill(const QString &folder, const QString &mode, const std::function<void()> &whileUp = {})
{
    QProcess child;
    StartChild(child, folder, mode, "DISABLED_PlayUntilTheBoxIsUp");
    Outcome o;
    if (!child.waitForStarted(30000))
        return o;
    QDeadlineTimer deadline(120000);
    while (!o.boxUp && !deadline.hasExpired() && child.state() == QProcess::Running) {
        child.waitForReadyRead(200);
        o.output += QString::fromLocal8Bit(child.readAllStandardOutput());
        o.boxUp = o.output.contains("BOX UP");
    }
    if (o.boxUp && whileUp)
        whileUp();
    child.kill();   // SIGKILL: no handler, no shutdown
    child.waitForFinished(30000);
    o.output += QString::fromLocal8Bit(child.readAllStandardOutput() + child.readAllStandardError());
    o.killed = child.exitStatus() == QProcess::CrashExit;
    return o;
}

} // namespace

// The child: plays one game of the test plug-in to its end and leaves the box up.
TEST(KillChild, DISABLED_PlayUntilTheBoxIsUp)
{
    const QString folder = qEnvironmentVariable(kFolder);
    const bool workout = qEnvironmentVariable(kMode) == "workout";
    ASSERT_FALSE(folder.isEmpty());
    SetAppPath(folder);
    com::SetRegistryFolder(folder);
    ASSERT_EQ(StartKelvara(false), 0);
    for (const auto &player : *gPlayers)
        if (player->Name() == "Ann")
            gPlayer = player;
    if (!gPlayer)
        e2e::NewPlayer("Ann");
    const auto game = gGames->GameByName("Testa Sums");
    ASSERT_NE(game, nullptr);
    if (workout) {
        gMainWindow->MenuClick("exercise");
        gMainWindow->PlayGame(game, gPlayer->GameData()->Item(game->Key())->Level());
    } else {
        gMainWindow->MenuClick("practice");
        bool ok = false;
        gMainWindow->StartGame(game, 2, ok);
        ASSERT_TRUE(ok);
    }
    QWidget *control = gMainWindow->GameControl();
    ASSERT_NE(control, nullptr);
    SayWhenABoxIsUp();
    // Ends the game; its box is modal and stays up until the kill.
    QMetaObject::invokeMethod(control, "Finish");
    ADD_FAILURE() << "the box was closed";
}

// A second copy on the same folder: says so in a box and ends without touching the data.
TEST(KillChild, DISABLED_SecondCopy)
{
    const QString folder = qEnvironmentVariable(kFolder);
    ASSERT_FALSE(folder.isEmpty());
    SetAppPath(folder);
    com::SetRegistryFolder(folder);
    const e2e::Answerer answerer;
    EXPECT_EQ(StartKelvara(false), 1);
    EXPECT_EQ(gMainWindow, nullptr);
    // One line each, without the break chances the box puts into long paths.
    for (QString said : answerer.messages + answerer.failures) {
        said.remove(QChar(0x200B)).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        std::printf("SAID %s\n", qPrintable(said.replace(QLatin1Char('\n'), QLatin1String(" | "))));
    }
    std::fflush(stdout);
}

TEST(KillTest, PlayIsStoredWhileItsBoxIsUp)
{
    const e2e::Installation install;
    ASSERT_TRUE(install.Error().isEmpty()) << install.Error().toStdString();
    ASSERT_TRUE(install.WriteFile("Testa/GameSettings.ini", "[config]\nname=Testa Sums\ncomponent=Testa\n"
                                  "timelimit=120\ncategory=Numbers\nlevels=3\nrounds=8\n"));
    ASSERT_TRUE(install.WriteFile("Testa/Instructions.rtf", "{\\rtf1 Add the numbers.}"));
    install.Use();
    QString said;
    ASSERT_TRUE(install.AddComponent(KELVARA_TEST_PLUGIN, KELVARA_REGSVR, said)) << said.toStdString();

    // Three workout games, each with an award (the third buys level 2), then a practice game.
    struct Round {
        const char *mode;
        int plays, awards, unspent, level;
    };
    const Round rounds[] = {{"workout", 1, 1, 1, 1},
                            {"workout", 2, 2, 2, 1},
                            {"workout", 3, 3, 0, 2},
                            {"practice", 4, 3, 0, 2}};
    for (const Round &r : rounds) {
        SCOPED_TRACE(testing::Message() << r.mode << " game " << r.plays);
        // While the first copy waits on its box, a second one on the folder is refused.
        QString second;
        const Outcome o = PlayAndKill(install.Path(), r.mode, [&] {
            QProcess copy;
            StartChild(copy, install.Path(), r.mode, "DISABLED_SecondCopy");
            copy.waitForFinished(120000);
            second = QString::fromLocal8Bit(copy.readAllStandardOutput() + copy.readAllStandardError());
            EXPECT_EQ(copy.exitCode(), 0) << second.toStdString();
        });
        EXPECT_TRUE(second.contains("SAID The program is already running with the database \"" +
                                    QDir::toNativeSeparators(QFileInfo(install.Database()).canonicalFilePath()) +
                                    "\"."))
            << second.toStdString();
        ASSERT_TRUE(o.boxUp) << o.output.toStdString();
        EXPECT_TRUE(o.killed);
        const QList<QVariantList> plays = e2e::Rows(
            install.Database(), "select GamePlayedMode, GamePlayedAward, GamePlayedWorkout, GamePlayedGame from GamePlayed "
                                "order by GamePlayedKey");
        ASSERT_EQ(plays.size(), r.plays) << "the play of the game whose box was up is missing";
        const QVariantList last = plays.last();
        EXPECT_EQ(last[0].toInt(), QString(r.mode) == "workout" ? 1 : 3);
        if (QString(r.mode) == "workout") {
            EXPECT_EQ(last[1].toInt(), 1);
            QList<int> workouts;
            for (const QVariantList &w : e2e::Rows(install.Database(), "select WorkoutKey from Workout"))
                workouts << w[0].toInt();
            EXPECT_TRUE(workouts.contains(last[2].toInt()));
        } else {
            EXPECT_TRUE(last[2].isNull());
        }
        // The workout page makes a record for every game it lists; this game's counts.
        QVariantList standing;
        for (const QVariantList &row : e2e::Rows(install.Database(),
                                                 "select PlayerGameGame, PlayerGameAwards, PlayerGameUnspentAwards, "
                                                 "PlayerGameLevel from PlayerGame"))
            if (row[0].toInt() == last[3].toInt())
                standing = row;
        ASSERT_EQ(standing.size(), 4);
        EXPECT_EQ(standing[1].toInt(), r.awards);
        EXPECT_EQ(standing[2].toInt(), r.unspent);
        EXPECT_EQ(standing[3].toInt(), r.level);
    }
    // One workout holds the three workout games.
    EXPECT_EQ(e2e::Rows(install.Database(), "select WorkoutKey from Workout").size(), 1);
}

int main(int argc, char **argv) { return e2e::RunTests(argc, argv); }
