// Drives the real host in a temporary copy of the installation folder with a small test
// plug-in created by name: a practice game and a workout game are played to their end and
// their rows are checked in the database.
#include "com/Com.h"
#include "core/AppPath.h"
#include "core/GameSession.h"
#include "core/Startup.h"
#include "core/frmQuorra.h"
#include "core/Globals.h"
#include "core/model/DataGlobals.h"
#include "pages/FaceButton.h"
#include "pages/frmMsgBox.h"
#include "pages/frmScore.h"
#include "presentation/Presentation.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

bool CopyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
        } else if (!QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

void WriteFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Answers every box the host shows: OK or Yes on message boxes, OK on the score sheet once
// it offers it; what a start-up failure box says is kept.
class Answerer : public QObject {
public:
    QStringList messages;
    QStringList failures;
    int sheets = 0;

    Answerer()
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Answerer::Answer);
        timer->start(20);
    }

private:
    void Answer()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto *box = qobject_cast<frmMsgBox *>(w)) {
                messages << box->MessageLabel()->text();
                box->LeftButton()->isVisibleTo(box) ? box->PressLeft() : box->PressRight();
            } else if (auto *sheet = qobject_cast<frmScore *>(w)) {
                if (sheet->OkButton()->isVisibleTo(sheet)) {
                    ++sheets;
                    sheet->OkButton()->click();
                }
            } else if (auto *failure = qobject_cast<QMessageBox *>(w)) {
                failures << failure->text();
                failure->done(0);
            }
        }
    }
};

struct Row {
    int score, points, time, mode, level, award;
    bool inWorkout;
};

QList<Row> Plays(const QString &dbPath)
{
    QList<Row> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(dbPath);
        if (!db.open())
            return rows;
        QSqlQuery q(db);
        q.exec(QStringLiteral("select GamePlayedScore, GamePlayedPoints, GamePlayedTime, GamePlayedMode, "
                              "GamePlayedLevel, GamePlayedAward, GamePlayedWorkout from GamePlayed "
                              "order by GamePlayedKey"));
        while (q.next())
            rows << Row{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                        q.value(4).toInt(), q.value(5).toInt(), !q.value(6).isNull()};
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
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

} // namespace

TEST(EndToEnd, PracticeAndWorkoutGamesAreRecorded)
{
    const QString installed = qEnvironmentVariable("KELVARA_APP_DIR");
    ASSERT_FALSE(installed.isEmpty());
    QTemporaryDir temp;
    ASSERT_TRUE(CopyFolder(installed, temp.path()));
    const QString app = temp.path();
    {
        // No plays or players from earlier runs.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("clear"));
        db.setDatabaseName(app + "/Kelvara.db");
        ASSERT_TRUE(db.open());
        for (const char *table : {"GamePlayed", "Workout", "PlayerGame", "Player"})
            QSqlQuery(db).exec(QString("delete from ") + table);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("clear"));

    // The test game: its library beside the others, its folder with settings and instructions.
    const QString plugin = app + "/libTesta.so";
    ASSERT_TRUE(QFile::copy(KELVARA_TEST_PLUGIN, plugin));
    QDir(app).mkdir("Testa");
    WriteFile(app + "/Testa/GameSettings.ini",
              "[config]\nname=Testa Sums\ncomponent=Testa\ntimelimit=120\ncategory=Numbers\nlevels=3\nrounds=8\n");
    WriteFile(app + "/Testa/Instructions.rtf", "{\\rtf1 Add the numbers.}");
    SetAppPath(app);
    com::SetRegistryFolder(app);
    // Registered as the build registers every library: by the registration tool, in a
    // process of its own.
    QProcess regsvr;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    regsvr.setProcessEnvironment(env);
    regsvr.start(KELVARA_REGSVR, {plugin});
    ASSERT_TRUE(regsvr.waitForFinished(60000));
    ASSERT_EQ(regsvr.exitCode(), 0) << regsvr.readAllStandardError().toStdString();

    Answerer answerer;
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
    gPlayer = gPlayers->Add();
    gPlayer->SetName("Ann");
    gPlayer->Save();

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

    const QList<Row> rows = Plays(app + "/Kelvara.db");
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

    gMainWindow->SetAskBeforeClosing(false);
    gMainWindow->close();
    EXPECT_TRUE(answerer.failures.isEmpty());
}

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
