/*
 * Tests the settings-file reader and writer, both on byte arrays and on files in a temporary
 * folder. The in-memory tests fix the matching rules (names compared without case or surrounding
 * spaces, the first match winning), line endings, quotes, NULs and the cut to the buffer, and show
 * that a write changes one line and keeps every other byte. The file tests check what the path
 * functions add on top: reading makes no file, old temporaries are removed, failures are reported
 * with the file untouched, read-only files are kept, and a size cap holds.
 */
#include "ini/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A file that cannot be opened reads as a marker string, so it never equals any expected contents,
// not even an empty file.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The ASSERT here ends only this helper on failure, not the calling test.
void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

TEST(IniRead, MatchingRules)
{
    const QByteArray file = "; a comment\n"
                            "top=outside any section\n"
                            "[Settings]\n"
                            "  Language =  0  \n"
                            "SoundOn=1\n"
                            "soundon=second wins never\n"
                            "Empty=\n"
                            "NoEquals\n"
                            "Spaced Key=a = b\n"
                            "[ Other ]  trailing\n"
                            "Language=other\n"
                            "[settings]\n"
                            "Extra=in a repeated section\n";
    // An empty result cannot tell an empty value from a missing one. The first matching line
    // decides, so "SoundOn" gives 1 ahead of "soundon"; "Extra" gives nothing because only the
    // first [Settings] is read; "top" lies outside every section; "[ Other ]  trailing" still
    // names Other. A line without '=' is a key with an empty value, and a value is split at the
    // first '=' only.
    const struct {
        const char *section, *key, *value;
    } cases[] = {
        {"Settings", "Language", "0"},         {"SETTINGS", "language", "0"},
        {"Settings", "SoundOn", "1"},          {"Settings", "Empty", ""},
        {"Settings", "NoEquals", ""},          {"Settings", "Spaced Key", "a = b"},
        {"Other", "Language", "other"},        {" other ", " LANGUAGE ", "other"},
        {"Settings", "Extra", ""},             {"Settings", "top", ""},
        {"Missing", "Language", ""},           {"Settings", "Missing", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ini::ReadStringFromData(file, c.section, c.key), QString::fromUtf8(c.value))
            << c.section << "/" << c.key;
}

TEST(IniRead, LineEndingsAndOddFiles)
{
    // Each file holds k=v in section S behind a different obstacle: CRLF, no final break, bytes
    // before the section, junk and blank lines, a line with no key, CR alone and mixed endings.
    const QByteArray files[] = {"[S]\r\nk=v\r\n", "[S]\nk=v", "[S]\r\nk=v", "\xEF\xBB\xBF[S]\nk=v\n",
                                "junk\n\n[S]\n\n=nokey\nk=v\n",
                                // old Macintosh editors end lines with CR alone; some tools mix
                                "[S]\rk=v\r", "[S]\rx=1\rk=v", "[S]\r\nx=1\rk=v\n"};
    for (const QByteArray &f : files)
        EXPECT_EQ(ini::ReadStringFromData(f, "S", "k"), "v") << f.toStdString();
    // Values are decoded as UTF-8.
    EXPECT_EQ(ini::ReadStringFromData("[S]\nk=caf\xC3\xA9\n", "S", "k"), QString::fromUtf8("caf\xC3\xA9"));
}

TEST(IniRead, OnePairOfSurroundingDoubleQuotesIsDropped)
{
    // A pair is dropped only when the trimmed value starts and ends with a double quote and is
    // longer than one character: a lone quote stays, inner quotes stay, and doubled quotes lose
    // only the outer pair.
    const struct {
        const char *line, *value;
    } cases[] = {
        {"k=\"Quoted value\"", "Quoted value"}, {"k = \"  spaced  \" ", "  spaced  "},
        {"k=\"\"", ""},                           {"k=\"", "\""},
        {"k=\"a\" and \"b\"", "a\" and \"b"},     {"k=\"\"twice\"\"", "\"twice\""},
        {"k='single'", "'single'"},               {"k=half\"", "half\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ini::ReadStringFromData(QByteArray("[S]\r\n") + c.line + "\r\n", "S", "k"),
                  QString::fromUtf8(c.value))
            << c.line;
}

TEST(IniRead, TextEndsAtTheFirstNul)
{
    // The length is given because a QByteArray built from a plain string stops at its first NUL;
    // here the NULs are data and the key after them must not be found.
    const QByteArray file("[S]\r\na=1\r\n\0\0k=v\r\n", 18);
    EXPECT_EQ(ini::ReadStringFromData(file, "S", "a"), "1");
    EXPECT_EQ(ini::ReadStringFromData(file, "S", "k"), "");
}

TEST(IniRead, ValuesAreCutToTheBuffer)
{
    const QByteArray longValue(1200, 'x');
    const QByteArray file = "[S]\nk=" + longValue + "\n";
    // Results are cut to one less than the buffer size: a size of 10 gives 9 characters, no size
    // gives 999, and 0 gives a null string.
    EXPECT_EQ(ini::ReadStringFromData(file, "S", "k").size(), 999);
    EXPECT_EQ(ini::ReadStringFromData(file, "S", "k", 10), QString(9, u'x'));
    EXPECT_EQ(ini::ReadStringFromData(file, "S", "k", 0), QString());
}

TEST(IniWrite, EditsInPlaceAndKeepsEverythingElse)
{
    // Names match without case but the file's own spelling is kept: writing "s"/"K" leaves "[S]"
    // and writes "k=new", dropping the old line's spaces.
    const struct {
        const char *before, *section, *key, *value, *after;
    } cases[] = {
        // in place, comments and odd lines kept byte for byte
        {"; c\n[S]\n k = old \n;x=y\nodd line\n", "s", "K", "new", "; c\n[S]\nk=new\n;x=y\nodd line\n"},
        // a new key goes after the section's last line, before the blank lines
        {"[S]\na=1\n\n[T]\nb=2\n", "S", "c", "3", "[S]\na=1\nc=3\n\n[T]\nb=2\n"},
        // a new section goes to the end; CRLF files stay CRLF
        {"[S]\r\na=1\r\n", "T", "b", "2", "[S]\r\na=1\r\n[T]\r\nb=2\r\n"},
        // no final line break
        {"[S]\na=1", "S", "b", "2", "[S]\na=1\nb=2\n"},
        {"[S]\na=1", "T", "b", "2", "[S]\na=1\n[T]\nb=2\n"},
        {"[S]", "S", "b", "2", "[S]\nb=2\n"},
        {"", "S", "b", "2", "[S]\nb=2\n"},
        // the first of two keys is the one written
        {"[S]\nk=1\nk=2\n", "S", "k", "9", "[S]\nk=9\nk=2\n"},
        // an empty value is written as such
        {"[S]\nk=1\n", "S", "k", "", "[S]\nk=\n"},
        // a repeated section is not the one written to
        {"[S]\na=1\n[T]\n[S]\nb=2\n", "S", "b", "3", "[S]\na=1\nb=3\n[T]\n[S]\nb=2\n"},
    };
    for (const auto &c : cases) {
        QByteArray data = c.before;
        ASSERT_TRUE(ini::WriteStringToData(data, c.section, c.key, c.value)) << c.before;
        EXPECT_EQ(data, QByteArray(c.after)) << c.before;
    }
}

TEST(IniWrite, KeepsTheFilesOwnLineEndAndStopsBeforeANul)
{
    // New lines use the file's own ending, CR alone here, and go before trailing NUL padding: 11
    // bytes plus "b=2\n" give 15, and when the last line had no break one is added first, so 9
    // bytes plus "\n[T]\nb=2\n" give 18.
    const struct {
        QByteArray before;
        const char *section, *key;
        QByteArray after;
    } cases[] = {
        {"[S]\ra=1\r", "S", "b", "[S]\ra=1\rb=2\r"},
        {"[S]\ra=1", "T", "b", "[S]\ra=1\r[T]\rb=2\r"},
        {"[S]\ra=1\r", "S", "a", "[S]\ra=2\r"},
        {QByteArray("[S]\na=1\n\0\0\0", 11), "S", "b", QByteArray("[S]\na=1\nb=2\n\0\0\0", 15)},
        {QByteArray("[S]\na=1\0\0", 9), "T", "b", QByteArray("[S]\na=1\n[T]\nb=2\n\0\0", 18)},
    };
    for (const auto &c : cases) {
        QByteArray data = c.before;
        ASSERT_TRUE(ini::WriteStringToData(data, c.section, c.key, "2"));
        EXPECT_EQ(data, c.after) << c.before.toStdString();
        // Reading back shows the written value lies before the first NUL.
        EXPECT_EQ(ini::ReadStringFromData(data, c.section, c.key), "2");
    }
}

// A NUL is refused as a line break is: readers stop at the first one, so a value holding it
// (an address pasted with one) would hide every line after it.
TEST(IniWrite, RefusesWhatWouldBreakTheFile)
{
    // Builds a string with a NUL inside, which a literal passed to fromUtf8 could not carry.
    const auto nul = [](const char *before, const char *after) {
        return QString::fromUtf8(before) + QChar(u'\0') + QString::fromUtf8(after);
    };
    const struct {
        QString section, key, value;
    } cases[] = {
        {"S", "k", "two\nlines"}, {"S", "k", "cr\rhere"}, {"S", "a=b", "v"}, {"S", "[k", "v"},
        {"S", ";k", "v"},         {"S]", "k", "v"},       {"S\n", "k", "v"}, {"", "k", "v"},
        {"S", " ", "v"},          {"S", "k", nul("nul", "inside@y.z")},     {"S", nul("k", "2"), "v"},
        {nul("S", "2"), "k", "v"}, {"S", "k", nul("", "")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings.ini");
    for (const auto &c : cases) {
        SCOPED_TRACE((c.section + '|' + c.key + '|' + c.value).toStdString());
        // The later key shows that a refused write hides nothing after it.
        QByteArray data = "[S]\nk=1\nScoreService=x\n";
        EXPECT_FALSE(ini::WriteStringToData(data, c.section, c.key, c.value));
        EXPECT_EQ(data, QByteArray("[S]\nk=1\nScoreService=x\n"));
        // The file is truncated and rewritten for each case so the disk check starts from the same
        // bytes.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
        file.close();
        EXPECT_FALSE(ini::WriteString(path, c.section, c.key, c.value));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), data);
        EXPECT_EQ(ini::ReadString(path, "S", "ScoreService"), "x");
    }
}

TEST(IniFile, WritesThroughTheDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings.ini");
    // Reading a missing file gives an empty string and does not create it; a new file gets LF
    // ends, and deleting a key already gone still succeeds.
    EXPECT_EQ(ini::ReadString(path, "Settings", "Language"), QString());
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_TRUE(ini::WriteString(path, "Settings", "Language", "0"));
    ASSERT_TRUE(ini::WriteString(path, "Settings", "SoundOn", "1"));
    EXPECT_EQ(readAll(path), "[Settings]\nLanguage=0\nSoundOn=1\n");
    EXPECT_EQ(ini::ReadString(path, "settings", "soundon"), "1");

    ASSERT_TRUE(ini::DeleteKey(path, "Settings", "Language"));
    ASSERT_TRUE(ini::DeleteKey(path, "Settings", "Language"));
    EXPECT_EQ(readAll(path), "[Settings]\nSoundOn=1\n");

    // no temporary files are left beside it
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Settings.ini"});
}

// A write killed between the temporary file and the rename leaves the temporary behind: the
// next write (and the program's start) removes ours once they are a minute old.
TEST(IniFile, StaleTemporariesOfOurOwnAreRemoved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings.ini");
    writeAll(path, "[S]\r\nk=1\r\n");
    // Only the first name is both ours and old: the second is too recent, and the others belong to
    // another file, are no temporaries, or have a longer suffix than ours.
    const QStringList names = {".Settings.ini.tmp-a1B2c3", ".Settings.ini.tmp-fresh1", ".Other.ini.tmp-a1B2c3",
                               "Settings.ini.bak", ".Settings.ini.tmp-toolong1"};
    for (const QString &n : names)
        writeAll(dir.filePath(n), "[S]\r\n");
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString &n : {names[0], names[2], names[3], names[4]}) {
        QFile f(dir.filePath(n));
        // setFileTime works on an open file, so each is opened first.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(ini::WriteString(path, "S", "k", "2"));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{".Other.ini.tmp-a1B2c3", ".Settings.ini.tmp-fresh1", ".Settings.ini.tmp-toolong1",
                                 "Settings.ini", "Settings.ini.bak"}));
    EXPECT_EQ(readAll(path), "[S]\r\nk=2\r\n");
}

TEST(IniFile, FailuresAreReportedAndLoseNothing)
{
    QTemporaryDir dir;
    // the folder must exist
    EXPECT_FALSE(ini::WriteString(dir.filePath("no/such/folder.ini"), "S", "k", "v"));
    EXPECT_FALSE(ini::WriteString(QString(), "S", "k", "v"));
    // a folder in place of the file
    QDir(dir.path()).mkdir("afolder");
    EXPECT_FALSE(ini::WriteString(dir.filePath("afolder"), "S", "k", "v"));
    EXPECT_EQ(ini::ReadString(dir.filePath("afolder"), "S", "k"), QString());

    // a read-only folder: the file is left as it was
    const QString ro = dir.filePath("ro");
    QDir(dir.path()).mkdir("ro");
    writeAll(ro + "/x.ini", "[S]\nk=1\n");
    // Owner read and execute only, so no file can be created in the folder.
    QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(ro).isWritable()) { // running as root writes anyway
        EXPECT_FALSE(ini::WriteString(ro + "/x.ini", "S", "k", "2"));
        EXPECT_EQ(readAll(ro + "/x.ini"), "[S]\nk=1\n");
    }
    // Write permission is given back so the temporary folder can be removed.
    QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A file marked read-only in a folder that may be written: left as it is, whoever runs.
TEST(IniFile, AReadOnlyFileIsLeftAsItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Settings.ini");
    const QByteArray before = "[Settings]\r\nSoundOn=1\r\n";
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const struct {
        const char *what;
        std::function<bool()> write;
    } cases[] = {
        {"a changed key", [&] { return ini::WriteString(path, "Settings", "SoundOn", "0"); }},
        {"a new key", [&] { return ini::WriteString(path, "Settings", "Skin", "Blue"); }},
        {"a new section", [&] { return ini::WriteString(path, "Other", "k", "v"); }},
        {"a key removed", [&] { return ini::DeleteKey(path, "Settings", "SoundOn"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The file left read-only by the previous case is removed first, since writeAll could not
        // open it for writing.
        QFile::remove(path);
        writeAll(path, before);
        ASSERT_TRUE(QFile::setPermissions(path, readOnly));
        EXPECT_FALSE(c.write());
        EXPECT_EQ(readAll(path), before);
        // The failed write must not have changed the permissions either.
        EXPECT_FALSE(QFile::permissions(path) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                                                 QFileDevice::WriteOther));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Settings.ini"});
    }
    // Writable again: written.
    QFile::setPermissions(path, readOnly | QFileDevice::WriteOwner);
    // With the owner's write bit back the write succeeds and the CRLF ending is kept.
    EXPECT_TRUE(ini::WriteString(path, "Settings", "SoundOn", "0"));
    EXPECT_EQ(readAll(path), "[Settings]\r\nSoundOn=0\r\n");
}

TEST(IniFile, AFileAtTheCapIsReadAndALargerOneLeftAlone)
{
    // As an editor leaves it: CRLF, a final line break; the key read is on the last line.
    QTemporaryDir dir;
    const QString path = dir.filePath("GameSettings.ini");
    QByteArray data = "[config]\r\nname=Hex Spin\r\n";
    const QByteArray note = "; a note on the levels\r\n";
    const QByteArray last = "[last]\r\nkey=found\r\n";
    // Notes are added while one more still fits with the last section, then a line of ';' fills
    // the rest, its length less the two bytes of its CRLF, so the total lands on MaxFileBytes
    // exactly.
    while (data.size() + note.size() + last.size() <= ini::MaxFileBytes)
        data += note;
    data += QByteArray(ini::MaxFileBytes - data.size() - last.size() - 2, ';') + "\r\n" + last;
    ASSERT_EQ(data.size(), ini::MaxFileBytes);
    writeAll(path, data);
    EXPECT_EQ(ini::ReadString(path, "last", "key"), "found");
    EXPECT_TRUE(ini::WriteString(path, "config", "name", "Spin"));
    EXPECT_EQ(ini::ReadString(path, "config", "name"), "Spin");

    // One byte over the cap: reads give nothing, and writes and deletes fail.
    writeAll(path, data + ";");
    EXPECT_EQ(ini::ReadString(path, "last", "key"), QString());
    EXPECT_EQ(ini::ReadString(path, "config", "name"), QString());
    EXPECT_FALSE(ini::WriteString(path, "config", "name", "Hex Spin"));
    EXPECT_FALSE(ini::DeleteKey(path, "last", "key"));
    EXPECT_EQ(readAll(path), data + ";"); // not cut to the cap, not rewritten
}
