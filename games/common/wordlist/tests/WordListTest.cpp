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
