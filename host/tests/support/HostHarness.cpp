/*
 * Drives the real host from tests. Installation builds a temporary copy of the installed folder
 * with its players and plays deleted. Answerer closes whatever box the host shows, from a timer.
 * The free functions start the host, start and end practice games, send mouse input, save
 * screenshots and read the copy's database. The database is read through a short-lived SQLite
 * connection of its own. Answers and game ends happen on the event loop, so checks wait in
 * WaitFor, which keeps processing events. A test goes in order: Installation, Use, StartHost, then
 * play.
 */
#include "HostHarness.h"

#include "com/Com.h"
#include "presentation/AppPath.h"
#include "core/GameSession.h"
#include "core/db/Database.h"
#include "app/AppGlobals.h"
#include "core/Globals.h"
#include "app/Startup.h"
#include "app/frmQuorra.h"
#include "core/model/DataGlobals.h"
#include "pages/FaceButton.h"
#include "pages/frmMsgBox.h"
#include "pages/frmScore.h"

#include "VarnelButton.h"
#include "TransLabel.h"
#include "cTransPictureBox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <gtest/gtest.h>

namespace e2e {

namespace {

// Returns false at the first file that cannot be copied; QFile::copy does not overwrite, so a file
// already at the target fails too.
bool CopyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // From "/opt/app", the entry "/opt/app/Games/a.ini" becomes to + "/Games/a.ini".
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else if (!QFile::copy(path, target))
            return false;
    }
    return true;
}

// Runs `use` on an open connection to the database file; false when it does not open.
bool WithDatabase(const QString &database, const std::function<void(QSqlDatabase &)> &use)
{
    // One fixed connection name, so only one check connection can be open at a time.
    const QString connection = QStringLiteral("e2e-check");
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(database);
        opened = db.open();
        if (opened)
            use(db);
    }
    // Runs after the inner block has destroyed its QSqlDatabase handle; Qt warns when a connection
    // still in use is removed.
    QSqlDatabase::removeDatabase(connection);
    return opened;
}

} // namespace

Installation::Installation()
{
    const QString installed = qEnvironmentVariable("KELVARA_APP_DIR");
    // The first failure wins. A failed delete is not reported; only a database that will not open
    // is.
    if (installed.isEmpty())
        m_error = QStringLiteral("KELVARA_APP_DIR is not set");
    else if (!m_dir.isValid() || !CopyFolder(installed, m_dir.path()))
        m_error = QStringLiteral("cannot copy %1").arg(installed);
    else if (!WithDatabase(Database(), [](QSqlDatabase &db) {
                 // No plays or players from earlier runs.
                 for (const char *table : {"GamePlayed", "Workout", "PlayerGame", "Player"})
                     QSqlQuery(db).exec(QStringLiteral("delete from ") + table);
             }))
        m_error = QStringLiteral("cannot open %1").arg(Database());
}

bool Installation::AddFolder(const QString &source, const QString &relative) const
{
    const QString target = m_dir.filePath(relative);
    // The && chain short-circuits, so a source that is not a folder makes nothing.
    return QFileInfo(source).isDir() && QDir().mkpath(target) && CopyFolder(source, target);
}

bool Installation::WriteFile(const QString &relative, const QByteArray &text) const
{
    const QString path = m_dir.filePath(relative);
    // The mkpath result is ignored; a folder it could not make shows up as open failing.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // True only when every byte is written; WriteOnly truncates a file that already exists.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

bool Installation::AddComponent(const QString &library, const QString &regsvr, QString &error) const
{
    // The copy lands at the top of the folder under the library's own file name.
    const QString copy = m_dir.filePath(QFileInfo(library).fileName());
    if (!QFile::copy(library, copy)) {
        error = QStringLiteral("cannot copy %1").arg(library);
        return false;
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Under AddressSanitizer a leak report would make the tool's exit code nonzero and read as a
    // failed registration.
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    process.setProcessEnvironment(env);
    process.start(regsvr, {copy});
    if (!process.waitForFinished(60000)) {
        error = QStringLiteral("the registration tool did not finish");
        return false;
    }
    // Holds the tool's error output even when it succeeded.
    error = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void Installation::Use() const
{
    SetAppPath(m_dir.path());
    com::SetRegistryFolder(m_dir.path());
}

Answerer::Answerer()
{
    // Parented to the answerer, so it stops when the answerer is destroyed.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &Answerer::Answer);
    timer->start(20);
}

void Answerer::Answer()
{
    // Each tick scans all top-level widgets; hidden ones are skipped, so a box already answered
    // but not yet deleted is not answered again.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (auto *box = qobject_cast<frmMsgBox *>(w)) {
            messages << box->MessageLabel()->Caption();
            if (!name.isEmpty() && box->AnswerBox()->isVisibleTo(box))
                box->AnswerBox()->setText(name);
            // Presses the left button when the box shows it, else the right one.
            box->LeftButton()->isVisibleTo(box) ? box->PressLeft() : box->PressRight();
        } else if (auto *sheet = qobject_cast<frmScore *>(w)) {
            // Counted and clicked only once the OK button is shown.
            if (sheet->OkButton()->isVisibleTo(sheet)) {
                ++sheets;
                emit sheet->OkButton()->Click();
            }
        } else if (auto *failure = qobject_cast<QMessageBox *>(w)) {
            failures << failure->text();
            // Closes the box with result 0 after keeping its text.
            failure->done(0);
        }
    }
}

QList<QVariantList> Rows(const QString &database, const QString &sql)
{
    QList<QVariantList> rows;
    // Rows stay empty when the file does not open or the query fails, since the exec result is not
    // checked.
    WithDatabase(database, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        q.exec(sql);
        while (q.next()) {
            QVariantList row;
            // Copies every column of the current row, in the query's order.
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            rows << row;
        }
    });
    return rows;
}

bool WaitFor(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(60000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Handles events for at most 20 ms, then checks the condition again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void NewPlayer(const QString &name)
{
    // Also makes the new player the global current one.
    gPlayer = gPlayers->Add();
    gPlayer->SetName(name);
    gPlayer->Save();
}

testing::AssertionResult StartHost(const Answerer &answerer)
{
    // The program starts once per process and opens its database once, on first use; a host
    // started before in this process (an earlier test) would leave the connection on that
    // test's copy, so its reads and writes would miss this one's file.
    CloseConnection();
    if (StartKelvara(false) != 0)
        return testing::AssertionFailure() << "the host did not start: "
                                           << answerer.failures.join("\n").toStdString();
    NewPlayer(QStringLiteral("Ann"));
    return testing::AssertionSuccess();
}

QWidget *StartPractice(const std::shared_ptr<CGame> &game, int level, const Answerer &answerer)
{
    gMainWindow->MenuClick(QStringLiteral("practice"));
    // ok starts false, so a StartGame that never sets it counts as a failure.
    bool ok = false;
    gMainWindow->StartGame(game, level, ok);
    if (!ok) {
        ADD_FAILURE() << "the game did not start: " << answerer.messages.join("\n").toStdString();
        return nullptr;
    }
    return gMainWindow->GameControl();
}

testing::AssertionResult PracticeEnded(const QPointer<QWidget> &control)
{
    if (!WaitFor([] { return gMainWindow->GameControl() == nullptr; }))
        return testing::AssertionFailure() << "the game did not end";
    // Runs pending deleteLater deletions now, so the QPointer turns null if the area was scheduled
    // for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!control.isNull())
        return testing::AssertionFailure() << "the game's area was not deleted";
    if (gMainWindow->State() != session::PracticeList)
        return testing::AssertionFailure() << "the host is in state " << gMainWindow->State();
    return testing::AssertionSuccess();
}

QList<QVariantList> Plays(const QString &database)
{
    return Rows(database, QStringLiteral("select GamePlayedScore, GamePlayedMode, GamePlayedLevel from GamePlayed"));
}

void Mouse(QWidget *w, QEvent::Type type, QPoint at)
{
    // Release reports no buttons held; press and move hold the left one, as in a drag.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Click(QWidget *w, QPointF at, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void ClickButton(VarnelButton *button)
{
    // Clicks the widget picUp returns, 5 pixels in from its corner; ASSERT_NE returns from this
    // function on null.
    QWidget *face = button->picUp();
    ASSERT_NE(face, nullptr);
    Click(face, QPointF(5, 5));
}

// An unset variable leaves m_dir empty, which turns the shots off.
Shots::Shots(const QString &game) : m_dir(qEnvironmentVariable("KELVARA_RENDER_DIR")), m_game(game) {}

void Shots::operator()(const QString &name) const
{
    if (!On() || !gMainWindow)
        return;
    QDir().mkpath(m_dir);
    // Handles pending events first, so the grab shows the window's latest state.
    QCoreApplication::processEvents();
    QString file = QStringLiteral("host");
    // Game "Maze" and name "start" give "host-Maze-start.png"; with both empty it is "host.png".
    for (const QString &part : {m_game, name})
        if (!part.isEmpty())
            file += '-' + part;
    gMainWindow->grab().save(QDir(m_dir).filePath(file + QStringLiteral(".png")));
}

void Shots::Instructions(const std::shared_ptr<CGame> &game, int level) const
{
    // The instructions are shown only when shots are on.
    if (!On())
        return;
    gMainWindow->Instructions(game, level);
    (*this)(QStringLiteral("instructions"));
}

void CloseHost()
{
    // Turned off first, so closing does not stop on a question.
    gMainWindow->SetAskBeforeClosing(false);
    gMainWindow->close();
}

int RunTests(int argc, char **argv)
{
    // Runs before QApplication, so GoogleTest's own flags are removed from argc and argv first.
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Closing the host's last window in one test must not make the application quit while later
    // tests still need it.
    app.setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}

} // namespace e2e
