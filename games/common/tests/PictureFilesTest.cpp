/*
 * Tests ReadPictureFile: it decodes a file into a QImage, returns the same decoded image when an
 * unchanged file is read again, decodes afresh when the file's size or modification time has
 * changed, and gives a null image for an empty path, a missing file, undecodable content or
 * anything that is not a regular file. A named pipe named like a picture must be answered at once
 * without waiting for a writer.
 */
#include "NamedPipe.h"
#include "PictureFiles.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage Picture(QRgb colour, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST(PictureFiles, ReadsAsQImageAndKeepsTheDecodedPixels)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Card.png"));
    ASSERT_TRUE(Picture(0xFF3366CC, 12).save(path));
    const QImage first = kgame::ReadPictureFile(path);
    EXPECT_EQ(first, QImage(path));
    // Read again: the same decoded pixels, not a new decoding.
    EXPECT_EQ(kgame::ReadPictureFile(path).cacheKey(), first.cacheKey());
}

TEST(PictureFiles, AChangedFileIsReadAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tile.png"));
    ASSERT_TRUE(Picture(0xFF112233, 10).save(path));
    const QImage before = kgame::ReadPictureFile(path);
    const struct {
        const char *name;
        QRgb colour;
        int side;
    } cases[] = {{"another size of file", 0xFF445566, 14}, {"the same size of file, another time", 0xFF778899, 14}};
    // Times start 100 seconds back and step 10 seconds, so each rewrite gets a new modification
    // time; the second case keeps size 14, leaving only the time to show the change.
    QDateTime time = QDateTime::currentDateTime().addSecs(-100);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Picture(c.colour, c.side).save(path));
        time = time.addSecs(10);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
        file.close();
        EXPECT_EQ(kgame::ReadPictureFile(path), Picture(c.colour, c.side));
    }
    EXPECT_EQ(before, Picture(0xFF112233, 10)); // a copy handed out keeps its pixels
}

TEST(PictureFiles, NoPictureReadsNull)
{
    QTemporaryDir dir;
    // The name ends in .png but the content is text, so decoding must fail.
    const QString text = dir.filePath(QStringLiteral("k1.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture\r\n");
    file.close();
    for (const QString &path : {QString(), dir.filePath(QStringLiteral("missing.png")), text})
        EXPECT_TRUE(kgame::ReadPictureFile(path).isNull()) << path.toStdString();
}

// A named pipe named like a picture reads as no picture at once, as a device or a folder
// does, rather than waiting for a writer.
TEST(PictureFiles, OnlyARegularFileIsDecodedAndNothingWaits)
{
    QTemporaryDir dir;
    testsupport::NamedPipe pipe(dir.filePath(QStringLiteral("Done.gif")));
    ASSERT_TRUE(pipe.Made());
    // A named pipe, an endless device and a folder; each is checked with a fresh watch on the pipe
    // so a blocked open would show.
    for (const QString &path : {pipe.Path(), QStringLiteral("/dev/zero"), dir.path()}) {
        testsupport::PipeWatch watch(pipe.Path());
        EXPECT_TRUE(kgame::ReadPictureFile(path).isNull()) << path.toStdString();
        EXPECT_FALSE(watch.Waited()) << path.toStdString();
    }
}
