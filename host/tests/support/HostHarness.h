#pragma once
// Support for the tests that drive the real host in a copy of the installation folder.
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class CGame;
class VarnelButton;
class QWidget;

namespace e2e {

// A temporary copy of the assembled installation folder (KELVARA_APP_DIR) with no
// players, workouts or plays in its database.
class Installation {
public:
    Installation();
    // Empty when the copy is ready, else what failed.
    const QString &Error() const { return m_error; }
    QString Path() const { return m_dir.path(); }
    QString Database() const { return m_dir.filePath(QStringLiteral("Kelvara.db")); }
    // Writes a file below the folder, making its folder as needed.
    bool WriteFile(const QString &relative, const QByteArray &text) const;
    // Copies a folder (a game's data folder) to `relative` below the folder.
    bool AddFolder(const QString &source, const QString &relative) const;
    // Copies a component library into the folder and registers it there as the build
    // registers every library: by the registration tool, in a process of its own.
    bool AddComponent(const QString &library, const QString &regsvr, QString &error) const;
    // Makes the copy the program folder and the registry folder.
    void Use() const;

private:
    QTemporaryDir m_dir;
    QString m_error;
};

// Answers every box the host shows, every 20 ms: OK or Yes on a message box (typing `name`
// into its input line first, when it shows one and a name is set), OK on the score sheet
// once it offers it. What the message boxes and any failure box said is kept.
class Answerer : public QObject {
public:
    QStringList messages;
    QStringList failures;
    int sheets = 0;
    QString name;

    Answerer();

private:
    void Answer();
};

// The rows of a query on a database file; none when it cannot be opened.
QList<QVariantList> Rows(const QString &database, const QString &sql);

// Runs the event loop until the condition holds; false after a generous minute.
bool WaitFor(const std::function<bool()> &condition);

// A new player of that name, made the current one.
void NewPlayer(const QString &name);

// Starts the host and makes a new player "Ann" the current one; a failure quoting the
// failure boxes when the host does not start.
testing::AssertionResult StartHost(const Answerer &answerer);

// Starts a practice game at that level from the practice page, as the player does; the
// game's area, or null after a failure that quotes what the host said.
QWidget *StartPractice(const std::shared_ptr<CGame> &game, int level, const Answerer &answerer);

// Waits until the game has ended and the host has removed its area, lets the area be
// deleted, and checks the host is back on the practice page.
testing::AssertionResult PracticeEnded(const QPointer<QWidget> &control);

// The plays recorded: score, mode and level of each.
QList<QVariantList> Plays(const QString &database);

// One mouse event with the left button, as a drag sends them.
void Mouse(QWidget *w, QEvent::Type type, QPoint at);

// A click as the player makes it: press and release at the same place.
void Click(QWidget *w, QPointF at, Qt::MouseButton button = Qt::LeftButton);

// A click on a button's face, as the player makes it.
void ClickButton(VarnelButton *button);

// With KELVARA_RENDER_DIR set, saves the main window there as host[-game][-name].png.
class Shots {
public:
    explicit Shots(const QString &game = QString());
    bool On() const { return !m_dir.isEmpty(); }
    void operator()(const QString &name = QString()) const;
    // Shows the game's instructions at that level and saves them as "instructions".
    void Instructions(const std::shared_ptr<CGame> &game, int level) const;

private:
    QString m_dir;
    QString m_game;
};

// Closes the main window without asking.
void CloseHost();

// The test program's main: GoogleTest under a QApplication that outlives its windows.
int RunTests(int argc, char **argv);

} // namespace e2e
