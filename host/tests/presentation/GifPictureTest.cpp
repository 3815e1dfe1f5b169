// Skin pictures decoded straight to the form they are kept in give, pixel for pixel, what
// Qt's decoder gave before they were converted. The fixtures were written by ImageMagick
// (interlaced, two colours, noise that fills the code table, a see-through colour); one
// has its colour table moved into the image, as other editors write it.
#include "core/Error.h"
#include "presentation/CSkin.h"
#include "presentation/GifPicture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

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

// Where a reader finds the first image's compressed data (its code size byte).
qsizetype ImageDataStart(const QByteArray &gif)
{
    const auto at = [&](qsizetype i) { return uchar(gif.at(i)); };
    qsizetype i = 13;
    if (at(10) & 0x80)
        i += 3 * (2 << (at(10) & 7));
    while (at(i) == 0x21) { // extensions: label, then sub-blocks up to an empty one
        i += 2;
        while (at(i) != 0)
            i += 1 + at(i);
        ++i;
    }
    const uchar local = at(i + 9);
    i += 10;
    if (local & 0x80)
        i += 3 * (2 << (local & 7));
    return i;
}

// The GIF with its first image's compressed data replaced by `codes` (code size 2).
QByteArray WithCodes(const QByteArray &gif, const QByteArray &codes)
{
    QByteArray out = gif.left(ImageDataStart(gif)) + char(2);
    if (!codes.isEmpty())
        out += char(codes.size()) + codes;
    return out + QByteArray("\0;", 2);
}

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
        EXPECT_FALSE(presentation::GifDamaged(bytes));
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
// no GIF at all. A file cut off before its last pixel it declines too (the loader refuses
// it); one that lacks only what follows the last pixel is whole.
TEST(GifPictures, OtherPicturesAreLeftToQt)
{
    const QString seeThrough = Fixtures() + "/see-through.gif";
    EXPECT_FALSE(presentation::DecodeSimpleGif(ReadAll(seeThrough), QImage::Format_Indexed8));
    EXPECT_EQ(LoadPicture(seeThrough), QtDecode(seeThrough));

    const QByteArray noise = ReadAll(Fixtures() + "/noise.gif");
    ASSERT_GT(noise.size(), 1000);
    for (const qsizetype cut : {qsizetype(13), qsizetype(800), noise.size() / 2, noise.size() - 40})
        EXPECT_FALSE(presentation::DecodeSimpleGif(noise.left(cut), QImage::Format_RGB32)) << cut;
    const auto withoutTrailer = presentation::DecodeSimpleGif(noise.chopped(1), QImage::Format_RGB32);
    ASSERT_TRUE(withoutTrailer);
    EXPECT_EQ(*withoutTrailer, QtDecode(Fixtures() + "/noise.gif"));
    EXPECT_FALSE(presentation::DecodeSimpleGif(QByteArray("\x89PNG\r\n\x1a\n", 8), QImage::Format_RGB32));
    EXPECT_FALSE(presentation::DecodeSimpleGif(noise, QImage::Format_ARGB32));
}

// A GIF that cannot be shown whole is no picture: cut short anywhere before its last pixel,
// or with compressed data that ends early or names a code not yet defined. Qt's reader would
// give it at full size with black rows or noise; the loader refuses it as it refuses a file
// that is no picture (error 481), whichever decoder would have taken it.
TEST(GifPictures, ACutOrDamagedGifIsAnInvalidPicture)
{
    const QByteArray noise = ReadAll(Fixtures() + "/noise.gif");
    const QByteArray interlaced = ReadAll(Fixtures() + "/interlaced.gif");
    const QByteArray seeThrough = ReadAll(Fixtures() + "/see-through.gif");
    const QByteArray twoColours = ReadAll(Fixtures() + "/two-colours.gif");
    const QByteArray frame = ReadAll(qEnvironmentVariable("KELVARA_APP_DIR") + "/skins/Harbour/Frame.gif");
    ASSERT_TRUE(noise.size() > 1000 && interlaced.size() > 1000 && frame.size() > 1000);
    ASSERT_EQ(twoColours.at(ImageDataStart(twoColours)), 2);
    // The code size is 2: clear is 4, end 5, and the first new code 6 (three bits each).
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"noise cut in half", noise.left(noise.size() / 2)},
        {"noise without its last rows", noise.left(noise.size() - 40)},
        {"interlaced cut in half", interlaced.left(interlaced.size() / 2)},
        {"a skin's frame cut in half", frame.left(frame.size() / 2)},
        {"see-through cut in its data", seeThrough.left(seeThrough.size() - 10)},
        {"cut in the colour table", noise.left(20)},
        {"cut after the image descriptor", twoColours.left(ImageDataStart(twoColours))},
        {"a code not yet defined", WithCodes(twoColours, QByteArray("\xC4\x01", 2))},    // clear, 0, 7
        {"an end code after one pixel", WithCodes(twoColours, QByteArray("\x44\x01", 2))}, // clear, 0, end
        {"no compressed data", WithCodes(twoColours, QByteArray())},
        {"no image", twoColours.left(ImageDataStart(twoColours) - 10) + ";"},
    };
    // Qt alone shows a cut file at its full size.
    QBuffer cut;
    cut.setData(cases[0].bytes);
    EXPECT_EQ(QImageReader(&cut).read().size(), QSize(220, 160));

    QTemporaryDir dir;
    const QString path = dir.filePath("Frame.gif");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(presentation::GifDamaged(c.bytes));
        EXPECT_FALSE(presentation::DecodeSimpleGif(c.bytes, QImage::Format_RGB32));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(PictureProblem(path), "Invalid picture: " + QDir::toNativeSeparators(path));
        try {
            LoadPicture(path);
            ADD_FAILURE() << "loaded";
        } catch (const kel::Error &e) {
            EXPECT_EQ(e.number(), 481);
            EXPECT_EQ(e.description(), "Invalid picture: " + QDir::toNativeSeparators(path));
        }
        CSkinPic held;
        EXPECT_THROW(held.Load(path), kel::Error);
        EXPECT_TRUE(held.picture().isNull());
    }
    // What is not a GIF is not judged here.
    EXPECT_FALSE(presentation::GifDamaged(QByteArray("\x89PNG\r\n\x1a\n", 8)));
}

// A picture is bounded by the memory Qt's reader allows it, not by its side: a face far wider
// than any screen loads, and one the reader would not make is refused from its header.
TEST(GifPictures, APictureIsBoundedByTheMemoryItsReaderAllows)
{
    ASSERT_EQ(presentation::PictureBytesAllowed(), qint64(QImageReader::allocationLimit()) << 20);
    QTemporaryDir dir;
    const QString wide = dir.filePath("Wide.gif");
    QImage picture(6000, 3, QImage::Format_RGB32);
    picture.fill(0xFF336699);
    ASSERT_TRUE(picture.save(wide, "PNG"));
    EXPECT_EQ(PictureProblem(wide), "");
    EXPECT_EQ(LoadPicture(wide).size(), QSize(6000, 3));

    // A GIF's header giving 65535 x 65535 pixels (16 GB at 32 bits), with no data to speak of.
    QByteArray huge = ReadAll(Fixtures() + "/two-colours.gif");
    for (const int at : {6, 8}) // the screen's size, then the image's
        huge[at] = huge[at + 1] = char(0xFF);
    const qsizetype descriptor = ImageDataStart(huge) - 10;
    for (const qsizetype at : {descriptor + 5, descriptor + 7})
        huge[at] = huge[at + 1] = char(0xFF);
    const QString hugeFile = dir.filePath("Huge.gif");
    QFile file(hugeFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(huge);
    file.close();
    EXPECT_TRUE(PictureProblem(hugeFile).startsWith("Picture too large: " + QDir::toNativeSeparators(hugeFile) +
                                                    " is 65535 x 65535 pixels"))
        << PictureProblem(hugeFile).toStdString();
    try {
        LoadPicture(hugeFile);
        ADD_FAILURE() << "loaded";
    } catch (const kel::Error &e) {
        EXPECT_EQ(e.number(), 481);
    }
    EXPECT_FALSE(presentation::DecodeSimpleGif(huge, QImage::Format_Indexed8));
}

// Damage of every kind at every place: the straight decoder and the damage check read the
// same file alike, so whatever the decoder gives is never called damaged, and neither reads
// past the file.
TEST(GifPictures, TheDecoderAndTheDamageCheckAgreeOnEveryCut)
{
    for (const char *name : {"interlaced.gif", "two-colours.gif", "noise.gif"}) {
        SCOPED_TRACE(name);
        const QByteArray whole = ReadAll(Fixtures() + "/" + name);
        int decoded = 0, damaged = 0;
        const qsizetype step = std::max<qsizetype>(1, whole.size() / 300);
        for (qsizetype at = 0; at < whole.size(); at += step) {
            QByteArray flipped = whole;
            flipped[at] = char(~flipped[at]);
            for (const QByteArray &bytes : {whole.left(at), flipped}) {
                const bool isDamaged = presentation::GifDamaged(bytes);
                const bool isDecoded = presentation::DecodeSimpleGif(bytes, QImage::Format_Indexed8).has_value();
                EXPECT_FALSE(isDecoded && isDamaged) << at;
                decoded += isDecoded;
                damaged += isDamaged;
            }
        }
        EXPECT_GT(decoded, 0);
        EXPECT_GT(damaged, 0);
    }
}
