/*
 * Looks for a command line that would open an address in a browser, trying three sources in order.
 * First comes each BROWSER entry whose program resolves. Next comes the first application in the
 * desktop's .desktop files that takes the given mime type and whose program exists. Last comes the
 * first command of a fixed list found on the PATH. Nothing is started: a candidate counts once an
 * executable file is found for it. Desktop files are read only for the Exec, TryExec, MimeType,
 * Hidden and Type keys, and ExecCommand turns an Exec line into words and puts the address in.
 */
#include "pages/WebBrowser.h"

#include "core/FileRead.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace WebBrowser {

namespace {

// Browsers with windows of their own, as their packages install them. Text-mode browsers
// are left out: started from here they would have no terminal to show in.
const char *const kBrowsers[] = {"x-www-browser", "firefox",   "firefox-esr",    "librewolf",
                                 "chromium",      "chromium-browser", "google-chrome",  "google-chrome-stable",
                                 "brave-browser", "microsoft-edge", "vivaldi",        "opera",
                                 "epiphany",      "epiphany-browser", "konqueror",    "falkon",
                                 "midori",        "seamonkey",    "qutebrowser"};

// A desktop file larger than this is not one.
constexpr qint64 kMaxDesktopFile = 256 * 1024;

// PATH is split at colons with empty pieces dropped, so "/bin::/usr/bin" gives two folders and an
// unset PATH gives an empty list.
QStringList SearchPath(const QProcessEnvironment &env)
{
    return env.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The program as it would be started: a path that is executable, or a name on the PATH.
QString Program(const QString &name, const QProcessEnvironment &env)
{
    // An empty name never resolves.
    if (name.isEmpty())
        return QString();
    // A name with a slash is taken as a path, a relative one against the current folder, and is
    // not searched on the PATH. The result is made absolute so it can be started from anywhere.
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo file(name);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    const QStringList path = SearchPath(env);
    // With no PATH folders the search is skipped, because findExecutable given an empty list
    // searches the system's default paths instead.
    return path.isEmpty() ? QString() : QStandardPaths::findExecutable(name, path);
}

// Each folder that holds the desktop's applications, the user's own first.
QStringList ApplicationFolders(const QProcessEnvironment &env)
{
    // XDG_DATA_HOME wins. Without it the default under HOME is used, and with neither there is no
    // user folder at all. For example, HOME=/home/u and no XDG_DATA_HOME puts
    // /home/u/.local/share/applications first.
    QString home = env.value(QStringLiteral("XDG_DATA_HOME"));
    if (home.isEmpty() && !env.value(QStringLiteral("HOME")).isEmpty())
        home = env.value(QStringLiteral("HOME")) + QStringLiteral("/.local/share");
    QStringList data = env.value(QStringLiteral("XDG_DATA_DIRS")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // An unset or empty XDG_DATA_DIRS falls back to the standard pair; a set one replaces that
    // pair wholly.
    if (data.isEmpty())
        data = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    // The user's folder goes in front, so FromDesktopFiles meets the user's files first and its
    // seen set lets them hide the system's.
    if (!home.isEmpty())
        data.prepend(home);
    QStringList out;
    for (const QString &d : data)
        out << QDir(d).filePath(QStringLiteral("applications"));
    return out;
}

// The defaults make an entry unusable (not an application, no Exec), so a file that cannot be read
// is simply skipped.
struct DesktopEntry {
    QString exec, tryExec;
    QStringList mimeTypes;
    bool hidden = false;
    bool application = false;
};

// The [Desktop Entry] group of a desktop file; other groups (actions) are not read.
DesktopEntry ReadDesktopFile(const QString &path)
{
    DesktopEntry e;
    QFile f(path);
    // A file that cannot be opened, or is over the size cap, gives the default entry.
    if (!kel::OpenForReading(f) || f.size() > kMaxDesktopFile)
        return e;
    bool inEntry = false;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A group header turns reading on only for the main group, compared without case, and off
        // again at the next header, so an action group's Exec never replaces the main one.
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line.compare(QLatin1String("[Desktop Entry]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq < 1 drops lines with no '=' and lines that begin with it (an empty key). A key given
        // twice keeps its last value.
        if (!inEntry || eq < 1)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        const auto is = [&key](const char *name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
        if (is("Exec"))
            e.exec = value;
        else if (is("TryExec"))
            e.tryExec = value;
        else if (is("MimeType"))
            e.mimeTypes = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        else if (is("Hidden"))
            e.hidden = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        else if (is("Type"))
            e.application = value.compare(QLatin1String("Application"), Qt::CaseInsensitive) == 0;
    }
    return e;
}

// The first desktop application that takes the mime type and whose program is there.
QStringList FromDesktopFiles(const QString &address, const QString &mimeType, const QProcessEnvironment &env)
{
    QSet<QString> seen; // a desktop file of the user's hides the system's of the same name
    for (const QString &folder : ApplicationFolders(env)) {
        // Subfolders are walked too. The id is the path relative to the applications folder, so
        // a/b.desktop of the user hides a/b.desktop of the system but not b.desktop.
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString id = QDir(folder).relativeFilePath(path);
            if (seen.contains(id))
                continue;
            seen.insert(id);
            const DesktopEntry e = ReadDesktopFile(path);
            // The id was already recorded, so a Hidden file of the user's still hides the system's
            // file of the same id.
            if (e.hidden || !e.application || e.exec.isEmpty())
                continue;
            bool takes = false;
            // Mime types compare without case, so text/HTML matches text/html.
            for (const QString &m : e.mimeTypes)
                takes = takes || m.trimmed().compare(mimeType, Qt::CaseInsensitive) == 0;
            // A TryExec naming no program that can be found rules the entry out before its Exec is
            // parsed.
            if (!takes || (!e.tryExec.isEmpty() && Program(e.tryExec, env).isEmpty()))
                continue;
            QStringList command = ExecCommand(e.exec, address);
            // "env NAME=value program ...": the program is the first word after the settings.
            qsizetype first = 0;
            // For example, "env A=1 B=2 prog %u" gives first = 3, the index of prog.
            if (!command.isEmpty() && QFileInfo(command.first()).fileName() == QLatin1String("env")) {
                first = 1;
                while (first < command.size() && command.at(first).contains(QLatin1Char('=')))
                    ++first;
            }
            const QString program = command.isEmpty() ? QString() : Program(command.first(), env);
            // Both the first word (env, or the program itself) and the word at first must resolve.
            // A command holding only settings leaves first at its size and is skipped. The first
            // word is then swapped for its absolute path.
            if (first < command.size() && !program.isEmpty() && !Program(command.at(first), env).isEmpty()) {
                command[0] = program;
                return command;
            }
        }
    }
    return {};
}

} // namespace

// Double quotes group a word, whitespace separates words, and field codes are expanded as they are
// met.
QStringList ExecCommand(const QString &exec, const QString &address)
{
    QStringList words;
    QString word;
    // inWord tells an empty quoted word ("") apart from no word at all; placed records whether a
    // field code took the address.
    bool inWord = false, quoted = false, placed = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            // Inside quotes a backslash keeps the next character as it is, so \" adds a quote. A
            // backslash that ends the line is kept as itself.
            if (c == QLatin1Char('\\') && i + 1 < exec.size())
                word += exec.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                word += c;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // An opening quote starts a word even when nothing follows inside it, so "" gives an
            // empty word.
            quoted = inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else if (c == QLatin1Char('%') && i + 1 < exec.size()) {
            const QChar code = exec.at(++i);
            inWord = true;
            if (code == QLatin1Char('%')) {
                word += code;
            } else if (QStringLiteral("uUfF").contains(code)) {
                word += address;
                placed = true;
            } else if (word.isEmpty() && (i + 1 >= exec.size() || exec.at(i + 1).isSpace())) {
                inWord = false; // a field code standing alone (%i, %c, %k) gives no word
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    // With no code to take it, the address becomes the last word. An empty command stays empty, so
    // callers can tell there is none.
    if (!placed && !words.isEmpty())
        words << address;
    return words;
}

QStringList Find(const QString &address, const QString &mimeType, const QProcessEnvironment &env)
{
    // BROWSER: commands tried in turn, "%s" standing for the address.
    for (const QString &entry : env.value(QStringLiteral("BROWSER")).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Entries are split at spaces, with no quoting.
        QStringList command = entry.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (command.isEmpty())
            continue;
        const QString program = Program(command.first(), env);
        // An entry whose program does not resolve is skipped and the next one is tried. The first
        // that resolves is returned.
        if (program.isEmpty())
            continue;
        command[0] = program;
        bool placed = false;
        // Every %s in every word is replaced: "prog --new %s" gives {absolute prog path, --new,
        // address}. With no %s the address is appended.
        for (QString &word : command)
            if (word.contains(QLatin1String("%s"))) {
                word.replace(QLatin1String("%s"), address);
                placed = true;
            }
        if (!placed)
            command << address;
        return command;
    }
    const QStringList desktop = FromDesktopFiles(address, mimeType, env);
    if (!desktop.isEmpty())
        return desktop;
    // The fixed list is tried in its order, and the first command found gets the address as its
    // only argument.
    for (const char *name : kBrowsers) {
        const QString program = Program(QLatin1String(name), env);
        if (!program.isEmpty())
            return {program, address};
    }
    return {};
}

} // namespace WebBrowser
