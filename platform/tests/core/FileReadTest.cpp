// Outside files read whole up to a limit: at the limit the file is read, past it refused.
#include "core/FileRead.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
