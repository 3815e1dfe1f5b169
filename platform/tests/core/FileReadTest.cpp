// Outside files read whole up to a limit: at the limit the file is read, past it refused;
// only regular files are opened.
#include "core/FileRead.h"
#include "NamedPipe.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(FileRead, ReadsUpToTheLimitAndRefusesMore)
{
    QTemporaryDir dir;
    const std::pair<qint64, bool> cases[] = {{0, true}, {9, true}, {10, true}, {11, false}, {1 << 20, false}};
    for (const auto &[size, read] : cases) {
        const QString path = dir.filePath(QString("f%1").arg(size));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        file.close();
        const std::optional<QByteArray> data = kel::ReadFileUpTo(path, 10);
        ASSERT_EQ(data.has_value(), read) << size;
        if (read)
            EXPECT_EQ(*data, QByteArray(size, 'x'));
    }
    EXPECT_FALSE(kel::ReadFileUpTo(dir.filePath("missing"), 10));
    EXPECT_FALSE(kel::ReadFileUpTo(dir.path(), 10)) << "a folder is no file";
}

// Only a regular file is opened, and a named pipe nobody writes to is refused at once
// rather than waited on; a link to a file is the file.
TEST(FileRead, OnlyARegularFileIsOpenedAndNothingIsWaitedFor)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Settings.ini");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\n");
    }
    ASSERT_TRUE(QFile::link(file, dir.filePath("link.ini")));
    testsupport::NamedPipe pipe(dir.filePath("pipe.ini"));
    ASSERT_TRUE(pipe.Made());
    const struct {
        QString path;
        const char *why; // nullptr: opened
    } cases[] = {
        {file, nullptr},
        {dir.filePath("link.ini"), nullptr},
        {pipe.Path(), "named pipe"},
        {"/dev/zero", "device"},
        {dir.path(), "folder"},
        {dir.filePath("missing"), "No such file"},
        {QString(), "no file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        testsupport::PipeWatch watch(pipe.Path());
        QFile f(c.path);
        QString why;
        EXPECT_EQ(kel::OpenForReading(f, &why), c.why == nullptr);
        EXPECT_EQ(f.isOpen(), c.why == nullptr);
        if (c.why) {
            EXPECT_TRUE(why.contains(c.why)) << why.toStdString();
            EXPECT_FALSE(kel::ReadFileUpTo(c.path, 1 << 20));
        } else {
            EXPECT_EQ(f.readAll(), "[Settings]\n");
            EXPECT_EQ(kel::ReadFileUpTo(c.path, 1 << 20), QByteArray("[Settings]\n"));
        }
        const int fd = kel::OpenDescriptorForReading(c.path);
        EXPECT_EQ(fd >= 0, c.why == nullptr);
        if (fd >= 0)
            ::close(fd);
        EXPECT_FALSE(watch.Waited());
    }
}
