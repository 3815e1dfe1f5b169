// Skin pictures decoded straight to the form they are kept in give, pixel for pixel, what
// Qt's decoder gave before they were converted. The fixtures were written by ImageMagick
// (interlaced, two colours, noise that fills the code table, a see-through colour); one
// has its colour table moved into the image, as other editors write it.
#include "presentation/CSkin.h"
#include "presentation/GifPicture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The earlier decode: Qt's reader, then 32 bits.
QImage QtDecode(const QString &path)
{
    QImageReader reader(path);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The first differing pixel, or an empty text when the pictures show the same.
std::string Difference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return "sizes differ";
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            if (p[col] != q[col])
                return QString::asprintf("pixel %d,%d: %08x, %08x", col, row, p[col], q[col]).toStdString();
    }
    return {};
}

QStringList GifsIn(const QString &folder)
{
    QStringList paths;
    QDirIterator it(folder, {"*.gif", "*.GIF"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    return paths;
}

QString Fixtures() { return qEnvironmentVariable("KELVARA_SOURCE_DIR") + "/host/tests/presentation/gifs"; }

} // namespace

// Every installed skin picture and every plain fixture decodes here, in both kept forms,
// and the frame loader and LoadPicture give the same pixels as before.
TEST(GifPictures, PlainGifsDecodeStraightToTheKeptFormWithTheSamePixels)
{
    QStringList paths = GifsIn(qEnvironmentVariable("KELVARA_APP_DIR") + "/skins");
    ASSERT_GE(paths.size(), 20);
    for (const char *name : {"interlaced.gif", "local-table.gif", "two-colours.gif", "noise.gif"})
        paths << Fixtures() + "/" + name;
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = ReadAll(path);
        const QImage before = QtDecode(path);
        ASSERT_FALSE(before.isNull());
        const auto palette = presentation::DecodeSimpleGif(bytes, QImage::Format_Indexed8);
        const auto rgb = presentation::DecodeSimpleGif(bytes, QImage::Format_RGB32);
        ASSERT_TRUE(palette && rgb);
        EXPECT_EQ(palette->format(), QImage::Format_Indexed8);
        EXPECT_EQ(rgb->format(), QImage::Format_RGB32);
        EXPECT_EQ(Difference(*palette, before), "");
        EXPECT_EQ(Difference(*rgb, before), "");
        EXPECT_EQ(*rgb, before);

        const QImage loaded = LoadPicture(path);
        EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
        EXPECT_EQ(loaded, before);
        CSkinPic frame;
        frame.Load(path);
        EXPECT_EQ(frame.picture().format(), QImage::Format_Indexed8);
        EXPECT_EQ(Difference(frame.picture(), Palettized(before)), "");
    }
}

// What the straight decoder leaves alone goes through Qt's as before: a see-through colour,
// a cut-off file, no GIF at all.
TEST(GifPictures, OtherPicturesAreLeftToQt)
{
    const QString seeThrough = Fixtures() + "/see-through.gif";
    EXPECT_FALSE(presentation::DecodeSimpleGif(ReadAll(seeThrough), QImage::Format_Indexed8));
    EXPECT_EQ(LoadPicture(seeThrough), QtDecode(seeThrough));

    const QByteArray noise = ReadAll(Fixtures() + "/noise.gif");
    ASSERT_GT(noise.size(), 1000);
    for (const qsizetype cut : {qsizetype(13), qsizetype(800), noise.size() / 2, noise.size() - 3})
        EXPECT_FALSE(presentation::DecodeSimpleGif(noise.left(cut), QImage::Format_RGB32)) << cut;
    EXPECT_FALSE(presentation::DecodeSimpleGif(QByteArray("\x89PNG\r\n\x1a\n", 8), QImage::Format_RGB32));
    EXPECT_FALSE(presentation::DecodeSimpleGif(noise, QImage::Format_ARGB32));
}
