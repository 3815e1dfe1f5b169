#pragma once
// Support for the tests that drive the real host in a copy of the installation folder.
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <functional>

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

// Closes the main window without asking.
void CloseHost();

// The test program's main: GoogleTest under a QApplication that outlives its windows.
int RunTests(int argc, char **argv);

} // namespace e2e
