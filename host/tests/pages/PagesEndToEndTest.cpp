// The real host in a temporary copy of the installation folder, with the test plug-in: a
// player is created on the player list, takes the first game of a new workout, and the
// workout page shows the game's points and its category's tick.
#include "com/Com.h"
#include "core/AppPath.h"
#include "core/GameSession.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "core/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "pages/AwardPictures.h"
#include "pages/FaceButton.h"
#include "pages/ctlPlayerlist.h"
#include "pages/ctlWorkOut.h"
#include "pages/frmMsgBox.h"
#include "pages/frmScore.h"

#include "VarnelButton.h"
#include "cTransPictureBox.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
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
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else if (!QFile::copy(path, target))
            return false;
    }
    return true;
}

void WriteFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Answers every box: types the name into an input line, OK or Yes otherwise, OK on the
// score sheet once it offers it.
class Answerer : public QObject {
public:
    QStringList failures;
    int sheets = 0;
    QString name = QStringLiteral("Ann");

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
                if (box->AnswerBox()->isVisibleTo(box))
                    box->AnswerBox()->setText(name);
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

int WorkoutPoints(const QString &dbPath)
{
    int points = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(dbPath);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select GamePlayedPoints from GamePlayed where GamePlayedMode=1"));
            if (q.next())
                points = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return points;
}

} // namespace

TEST(PagesEndToEnd, NewPlayerTakesTheFirstWorkoutGame)
{
    const QString installed = qEnvironmentVariable("KELVARA_APP_DIR");
    ASSERT_FALSE(installed.isEmpty());
    QTemporaryDir temp;
    ASSERT_TRUE(CopyFolder(installed, temp.path()));
    const QString app = temp.path();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("clear"));
        db.setDatabaseName(app + "/Kelvara.db");
        ASSERT_TRUE(db.open());
        for (const char *table : {"GamePlayed", "Workout", "PlayerGame", "Player"})
            QSqlQuery(db).exec(QString("delete from ") + table);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("clear"));

    // The test game alone in a category of its own, so it is the one due there.
    const QString plugin = app + "/libTesta.so";
    ASSERT_TRUE(QFile::copy(KELVARA_TEST_PLUGIN, plugin));
    QDir(app).mkdir("Testa");
    WriteFile(app + "/Testa/GameSettings.ini",
              "[config]\nname=Testa Sums\ncomponent=Testa\ntimelimit=120\ncategory=Testing\nlevels=3\n");
    SetAppPath(app);
    com::SetRegistryFolder(app);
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
    const int points = WorkoutPoints(app + "/Kelvara.db");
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

    gMainWindow->SetAskBeforeClosing(false);
    gMainWindow->close();
    EXPECT_TRUE(answerer.failures.isEmpty()) << answerer.failures.join("\n").toStdString();
}

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
