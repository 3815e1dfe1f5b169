#include "NamedPipe.h"
#include "WordList.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Write(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace

TEST(ReadListFile, LineEndsMarksAndEncodingsAsEditorsWriteThem)
{
    QTemporaryDir dir;
    const QStringList expected{"Animals", "CAT,a pet", "", "DOG"};
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"unix", "Animals\nCAT,a pet\n\nDOG\n"},
        {"windows", "\xEF\xBB\xBF" "Animals\r\nCAT,a pet\r\n\r\nDOG\r\n"},
        {"old mac, no last line end", "Animals\rCAT,a pet\r\rDOG"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const kgame::ListFile list = kgame::ReadListFile(Write(dir, c.name, c.bytes));
        EXPECT_TRUE(list.ok);
        EXPECT_EQ(list.lines, expected);
    }
    // UTF-8 and Latin-1 both read as the letters meant.
    EXPECT_EQ(kgame::ReadListFile(Write(dir, "utf8", "CAF\xC3\x89\n")).lines, QStringList{"CAF\u00C9"});
    EXPECT_EQ(kgame::ReadListFile(Write(dir, "latin1", "CAF\xC9\n")).lines, QStringList{"CAF\u00C9"});
}

TEST(ReadListFile, MissingFilesAndFoldersAreNotLists)
{
    QTemporaryDir dir;
    EXPECT_FALSE(kgame::ReadListFile(dir.filePath("none.txt")).ok);
    EXPECT_FALSE(kgame::ReadListFile(dir.path()).ok);
    EXPECT_FALSE(kgame::ReadListFile(QString()).ok);
    EXPECT_TRUE(kgame::ReadListFile(Write(dir, "empty", "")).ok);
    EXPECT_EQ(kgame::LanguageListName(3, "en"), "words3en.txt");
    EXPECT_EQ(kgame::PlainListName(12), "words12.txt");
}

// A named pipe or a device in a list's place is a file that cannot be read, for the whole
// file and a line at a time alike: refused at once rather than waited on.
TEST(ReadListFile, OnlyARegularFileIsReadAndNothingWaits)
{
    QTemporaryDir dir;
    testsupport::NamedPipe pipe(dir.filePath("words1.txt"));
    ASSERT_TRUE(pipe.Made());
    for (const QString &path : {pipe.Path(), QStringLiteral("/dev/null"), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        testsupport::PipeWatch watch(pipe.Path());
        QByteArray bytes;
        EXPECT_FALSE(kgame::ReadListBytes(path, kgame::MaxListBytes, bytes));
        EXPECT_FALSE(kgame::ReadListFile(path).ok);
        kgame::LineReader reader;
        EXPECT_FALSE(reader.Open(path, kgame::MaxListBytes));
        EXPECT_FALSE(reader.IsOpen());
        EXPECT_FALSE(watch.Waited());
    }
}

TEST(ReadListFile, ACapAndWordsDecodedOneByOne)
{
    QTemporaryDir dir;
    const QString path = Write(dir, "hundred", QByteArray(100, 'a'));
    EXPECT_FALSE(kgame::ReadListFile(path, 99).ok);
    EXPECT_TRUE(kgame::ReadListFile(path, 100).ok);
    // A word of an 8-bit file may end in a byte that opens a UTF-8 sequence.
    EXPECT_EQ(kgame::DecodeText(std::string("caf\xE9")), QString("caf\u00E9"));
    EXPECT_EQ(kgame::DecodeText(std::string("caf\xC3\xA9")), QString("caf\u00E9"));
}

namespace {

std::vector<std::string> ReadAll(kgame::LineReader &reader)
{
    std::vector<std::string> lines;
    std::string line;
    while (reader.Next(line))
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(LineReader, LineEndsAndMarksAsEditorsWriteThem)
{
    QTemporaryDir dir;
    const std::vector<std::string> expected{"Animals", "CAT,a pet", "", "DOG"};
    const std::pair<const char *, QByteArray> cases[] = {
        {"unix", "Animals\nCAT,a pet\n\nDOG\n"},
        {"windows", "\xEF\xBB\xBF" "Animals\r\nCAT,a pet\r\n\r\nDOG\r\n"},
        {"old mac, no last line end", "Animals\rCAT,a pet\r\rDOG"},
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        kgame::LineReader reader;
        ASSERT_TRUE(reader.Open(Write(dir, name, bytes), 1000));
        EXPECT_EQ(ReadAll(reader), expected);
        EXPECT_EQ(reader.LineNumber(), 4);
        // Again from the top, the mark dropped again.
        ASSERT_TRUE(reader.Rewind());
        EXPECT_EQ(ReadAll(reader), expected);
    }
    kgame::LineReader reader;
    EXPECT_FALSE(reader.Open(dir.filePath("none.txt"), 1000));
    EXPECT_FALSE(reader.Open(dir.path(), 1000));
    EXPECT_FALSE(reader.Open(QString(), 1000));
    ASSERT_TRUE(reader.Open(Write(dir, "empty", ""), 1000));
    EXPECT_TRUE(ReadAll(reader).empty());
}

TEST(LineReader, FilesAtTheCapAndLinesAcrossChunks)
{
    QTemporaryDir dir;
    // CRLF split across the reader's 64 KiB chunks, and a line longer than a chunk.
    QByteArray bytes = QByteArray(65535, 'a') + "\r\nb\r\n" + QByteArray(200000, 'c') + "\r\n";
    const QString path = Write(dir, "big", bytes);
    kgame::LineReader reader;
    EXPECT_FALSE(reader.Open(path, bytes.size() - 1));
    ASSERT_TRUE(reader.Open(path, bytes.size()));
    const auto lines = ReadAll(reader);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(65535, 'a'));
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[2], std::string(200000, 'c'));

    // Coming back to a line by its offset.
    ASSERT_TRUE(reader.Rewind());
    std::string line;
    reader.Next(line);
    const qint64 second = reader.Offset();
    reader.Next(line);
    reader.Next(line);
    ASSERT_TRUE(reader.Seek(second, 1));
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, "b");
    EXPECT_EQ(reader.LineNumber(), 2);
}

TEST(LineReader, LongLinesCutOrSplitAtABlank)
{
    QTemporaryDir dir;
    const QString path = Write(dir, "long", "one two three four\nfive\nsixsevenei\xC3\xA9ght\n");
    kgame::LineReader reader;
    ASSERT_TRUE(reader.Open(path, 1000));

    reader.SetLongLines(8, kgame::LineReader::LongLines::Cut);
    std::string line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, "one two ");
    EXPECT_TRUE(reader.Cut());
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, "five");
    EXPECT_FALSE(reader.Cut());

    // Pieces break at the last blank that fits, or where a letter ends when there is none.
    reader.SetLongLines(10, kgame::LineReader::LongLines::Split);
    ASSERT_TRUE(reader.Rewind());
    EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{"one two", "three four", "five", "sixsevenei", "\xC3\xA9ght"}));
    EXPECT_EQ(reader.LineNumber(), 5);
    // One byte more would cut inside the accented letter: the piece ends before it.
    reader.SetLongLines(11, kgame::LineReader::LongLines::Split);
    ASSERT_TRUE(reader.Rewind());
    EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{"one two", "three four", "five", "sixsevenei", "\xC3\xA9ght"}));
}
