#include "ini/IniFile.h"

#include "core/FileRead.h"

#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QDir>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace ini {

namespace {

struct Line {
    qsizetype start = 0; // first byte
    qsizetype end = 0;   // one past the last byte of the text (line break excluded)
    qsizetype next = 0;  // first byte of the next line
};

enum class Kind { Blank, Section, Key, Other };

struct Parsed {
    Kind kind = Kind::Other;
    QString name;  // section or key name, trimmed
    QString value; // key value, trimmed
};

// The file's text ends at its first NUL: readers of such files stop there, so what stands
// after it is neither read nor written into.
qsizetype textEnd(const QByteArray &data)
{
    const qsizetype nul = data.indexOf('\0');
    return nul < 0 ? data.size() : nul;
}

// Lines end with LF, CRLF or a lone CR (old Macintosh editors), in any mix.
QList<Line> splitLines(const QByteArray &data)
{
    QList<Line> lines;
    // A UTF-8 byte-order mark is not part of the first line.
    qsizetype pos = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype n = textEnd(data);
    while (pos < n) {
        qsizetype i = pos;
        while (i < n && data[i] != '\n' && data[i] != '\r')
            ++i;
        Line line;
        line.start = pos;
        line.end = i;
        if (i < n && data[i] == '\r' && i + 1 < n && data[i + 1] == '\n')
            line.next = i + 2;
        else
            line.next = i < n ? i + 1 : n;
        lines.append(line);
        pos = line.next;
    }
    return lines;
}

Parsed parseLine(const QByteArray &data, const Line &line)
{
    Parsed p;
    const QString text =
        QString::fromUtf8(data.constData() + line.start, line.end - line.start).trimmed();
    if (text.isEmpty()) {
        p.kind = Kind::Blank;
    } else if (text.startsWith(u'[')) {
        p.kind = Kind::Section;
        qsizetype close = text.indexOf(u']');
        p.name = text.mid(1, close < 0 ? -1 : close - 1).trimmed();
    } else if (text.startsWith(u';')) {
        p.kind = Kind::Other;
    } else {
        qsizetype eq = text.indexOf(u'=');
        if (eq > 0) {
            p.kind = Kind::Key;
            p.name = text.left(eq).trimmed();
            p.value = text.mid(eq + 1).trimmed();
        }
    }
    return p;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a key stands in the first section of that name.
struct Location {
    qsizetype sectionLine = -1; // index of the section header, -1 when the section is missing
    qsizetype lastLine = -1;    // last non-blank line of the section
    qsizetype keyLine = -1;     // the key's line, -1 when missing
    QString keyName;            // the key as the file spells it
    QString value;
};

Location locate(const QByteArray &data, const QList<Line> &lines, const QString &section,
                const QString &key)
{
    Location loc;
    const QString wantSection = section.trimmed();
    const QString wantKey = key.trimmed();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Parsed p = parseLine(data, lines[i]);
        if (p.kind == Kind::Section) {
            if (loc.sectionLine >= 0)
                break; // only the first section of that name counts
            if (sameName(p.name, wantSection)) {
                loc.sectionLine = i;
                loc.lastLine = i;
            }
            continue;
        }
        if (loc.sectionLine < 0)
            continue;
        if (p.kind != Kind::Blank)
            loc.lastLine = i;
        if (p.kind == Kind::Key && loc.keyLine < 0 && sameName(p.name, wantKey)) {
            loc.keyLine = i;
            loc.keyName = p.name;
            loc.value = p.value;
        }
    }
    return loc;
}

// The file's own line break (its first one), so a write never mixes them.
QByteArray lineBreakOf(const QByteArray &data)
{
    const qsizetype n = textEnd(data);
    for (qsizetype i = 0; i < n; ++i) {
        if (data[i] == '\n')
            return QByteArrayLiteral("\n");
        if (data[i] == '\r')
            return i + 1 < n && data[i + 1] == '\n' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\r");
    }
    return QByteArrayLiteral("\n");
}

bool endsWithBreak(const QByteArray &data, qsizetype end)
{
    return end > 0 && (data[end - 1] == '\n' || data[end - 1] == '\r');
}

// A NUL counts as a line break: readers stop at the first one, so it would hide every line
// after it.
bool breaksLine(const QString &s)
{
    return s.contains(u'\n') || s.contains(u'\r') || s.contains(QChar(u'\0'));
}

bool namesAllowed(const QString &section, const QString &key)
{
    const QString s = section.trimmed();
    return KeyAllowed(key) && !s.isEmpty() && !breaksLine(section) && !s.contains(u']');
}

std::optional<QByteArray> readFile(const QString &path)
{
    if (!QFile::exists(path))
        return QByteArray();
    // Every read and write takes the whole file: a larger one is refused as unreadable
    // (reads give nothing, writes leave it alone), also when it grew since it was opened.
    return kel::ReadFileUpTo(path, MaxFileBytes);
}

QString temporaryPrefix(const QString &path)
{
    const QFileInfo info(path);
    return QLatin1Char('.') + info.fileName() + QStringLiteral(".tmp-");
}

// A file marked read-only (no write permission for anyone) or that this user may not write
// is left as it is: the new text would otherwise replace it by a rename in its folder.
bool mayReplace(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return errno == ENOENT;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(name.constData(), W_OK) == 0;
}

// Writes the whole file beside the old one, flushes it to the disk, then renames it over
// the old one, so a crash leaves either the old file or the new one, never half of one.
bool writeFile(const QString &path, const QByteArray &data)
{
    if (!mayReplace(path))
        return false;
    RemoveStaleTemporaries(path);
    const QFileInfo info(path);
    QTemporaryFile f(info.absolutePath() + QLatin1Char('/') + temporaryPrefix(path) + QStringLiteral("XXXXXX"));
    if (!f.open())
        return false;
    if (QFileInfo::exists(path))
        f.setPermissions(QFile::permissions(path));
    else
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (f.write(data) != data.size() || !f.flush() || ::fsync(f.handle()) != 0)
        return false;
    if (::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
        return false;
    f.setAutoRemove(false);
    return true;
}

} // namespace

void RemoveStaleTemporaries(const QString &path)
{
    const QFileInfo info(path);
    const QString prefix = temporaryPrefix(path);
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-60);
    // Names compared as text, not through a pattern: a pattern would load and compile a
    // regular expression on every start for a folder that seldom holds one.
    const QDir folder(info.absolutePath());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QFileInfo t(folder.filePath(name));
        if (t.lastModified().toUTC() < old)
            QFile::remove(t.absoluteFilePath());
    }
}

bool KeyAllowed(const QString &key)
{
    const QString k = key.trimmed();
    return !k.isEmpty() && !breaksLine(key) && !k.contains(u'=') && !k.startsWith(u'[') && !k.startsWith(u';');
}

QString ReadStringFromData(const QByteArray &data, const QString &section, const QString &key,
                           int bufferSize)
{
    if (bufferSize < 1)
        return QString();
    const QList<Line> lines = splitLines(data);
    const Location loc = locate(data, lines, section, key);
    if (loc.keyLine < 0)
        return QString();
    QString value = loc.value;
    // One pair of surrounding double quotes is not part of the value.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    if (value.size() > bufferSize - 1) {
        value.truncate(bufferSize - 1);
        if (!value.isEmpty() && value.back().isHighSurrogate())
            value.chop(1);
    }
    return value;
}

bool WriteStringToData(QByteArray &data, const QString &section, const QString &key,
                       const QString &value)
{
    if (!namesAllowed(section, key) || breaksLine(value))
        return false;
    const QList<Line> lines = splitLines(data);
    const Location loc = locate(data, lines, section, key);
    const QByteArray eol = lineBreakOf(data);
    if (loc.keyLine >= 0) {
        const Line &l = lines[loc.keyLine];
        if (loc.value == value.trimmed())
            return true;
        const QByteArray text = (loc.keyName + u'=' + value).toUtf8();
        data.replace(l.start, l.end - l.start, text);
        return true;
    }
    const QByteArray entry = (key.trimmed() + u'=' + value).toUtf8();
    if (loc.sectionLine >= 0) {
        const Line &last = lines[loc.lastLine];
        QByteArray insert;
        const qsizetype end = textEnd(data);
        if (last.next == end && !endsWithBreak(data, end)) // last line of a file without a final break
            insert += eol;
        insert += entry + eol;
        data.insert(last.next, insert);
        return true;
    }
    const qsizetype end = textEnd(data);
    QByteArray insert;
    if (end > 0 && !endsWithBreak(data, end))
        insert += eol;
    insert += '[' + section.trimmed().toUtf8() + ']' + eol + entry + eol;
    data.insert(end, insert);
    return true;
}

void DeleteKeyFromData(QByteArray &data, const QString &section, const QString &key)
{
    const QList<Line> lines = splitLines(data);
    const Location loc = locate(data, lines, section, key);
    if (loc.keyLine < 0)
        return;
    const Line &l = lines[loc.keyLine];
    data.remove(l.start, l.next - l.start);
}

std::optional<QByteArray> ReadWholeFile(const QString &path) { return readFile(path); }

QString ReadString(const QString &path, const QString &section, const QString &key, int bufferSize)
{
    const std::optional<QByteArray> data = readFile(path);
    return data ? ReadStringFromData(*data, section, key, bufferSize) : QString();
}

bool WriteString(const QString &path, const QString &section, const QString &key,
                 const QString &value)
{
    if (path.isEmpty())
        return false;
    std::optional<QByteArray> data = readFile(path);
    if (!data)
        return false;
    const QByteArray before = *data;
    if (!WriteStringToData(*data, section, key, value))
        return false;
    if (*data == before && QFileInfo::exists(path))
        return true;
    return writeFile(path, *data);
}

bool DeleteKey(const QString &path, const QString &section, const QString &key)
{
    std::optional<QByteArray> data = readFile(path);
    if (!data)
        return false;
    const QByteArray before = *data;
    DeleteKeyFromData(*data, section, key);
    return *data == before || writeFile(path, *data);
}

} // namespace ini
