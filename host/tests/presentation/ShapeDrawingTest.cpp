// Window shape from a picture, the masked transparent blit and the caption helper.
#include "gdi/PictureSurface.h"
#include "presentation/Drawing.h"
#include "presentation/Presentation.h"
#include "presentation/WindowShape.h"

#include <gtest/gtest.h>

#include <random>

namespace {

QImage Picture(const QStringList &rows) // '#' opaque (black), '.' key (white)
{
    // Width comes from the first row, so every row must be at least that long.
    QImage img(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, rows[y][x] == '#' ? 0xFF000000u : 0xFFFFFFFFu);
    return img;
}

// Builds the expected shape as a union; QRegion normalises it, so the order of rectangles does not
// affect the comparison.
QRegion Rects(std::initializer_list<QRect> rects)
{
    QRegion r;
    for (const QRect &rc : rects)
        r += rc;
    return r;
}

} // namespace

TEST(WindowShape, RegionHoldsEveryPixelThatDiffersFromTheKey)
{
    struct Case {
        QStringList rows;
        QRegion want;
    } cases[] = {
        {{"###", ".##"}, Rects({QRect(0, 0, 3, 1), QRect(1, 1, 2, 1)})}, // key from bottom-left
        {{"..#", "#.#"}, Rects({QRect(0, 0, 2, 1), QRect(1, 1, 1, 1)})}, // key is black here
        {{"...", "..."}, QRegion()},
        {{"#", "."}, QRegion(0, 0, 1, 1)},
    };
    // One Region serves every case, so each ScanPicture must replace the previous shape rather
    // than add to it.
    Region shape;
    for (const Case &c : cases) {
        shape.ScanPicture(Picture(c.rows), 1);
        EXPECT_EQ(shape.region(), c.want) << c.rows.join('/').toStdString();
        // The same from the picture kept with one byte a pixel.
        const QImage palette = Palettized(Picture(c.rows));
        ASSERT_EQ(palette.format(), QImage::Format_Indexed8);
        shape.ScanPicture(palette, 1);
        EXPECT_EQ(shape.region(), c.want) << c.rows.join('/').toStdString();
    }
    // An explicit key: white, so the black rightmost column stays.
    shape.ScanPicture(Picture({"..#", "#.#"}), 0x00FFFFFF);
    // With white as the key, the black pixels remain: column 2 on both rows plus the pixel at 0,
    // 1.
    EXPECT_EQ(shape.region(), Rects({QRect(2, 0, 1, 2), QRect(0, 1, 1, 1)}));
}

TEST(WindowShape, BitmapRowsArePaddedAndStoredBottomUp)
{
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(5, 2));
    // Rows hold 3 bytes a pixel padded to a multiple of 4: 5 pixels need 15 bytes and take 16,
    // while 4 pixels take exactly 12.
    EXPECT_EQ(dib.BytesPerScanLine(), 16);
    ASSERT_TRUE(dib.Create(4, 2));
    EXPECT_EQ(dib.BytesPerScanLine(), 12);
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(0xFF000000);
    img.setPixel(0, 1, qRgb(1, 2, 3)); // bottom-left
    // Rows are stored bottom-up in blue, green, red order, so the bottom-left pixel (1, 2, 3) is
    // the first three bytes, 3, 2, 1.
    dib.CreateFromPicture(img);
    const std::uint8_t *bits = dib.DIBSectionBitsPtr();
    EXPECT_EQ(bits[0], 3); // blue
    EXPECT_EQ(bits[1], 2);
    EXPECT_EQ(bits[2], 1);
}

TEST(WindowShape, WindowTakesTheShape)
{
    QWidget w;
    w.resize(3, 2);
    Region shape;
    shape.ScanPicture(Picture({"###", ".##"}), 1);
    shape.ApplyRgn(&w);
    EXPECT_EQ(w.mask(), shape.region());
}

namespace {

// Creates a bitmap from a picture and selects it into its own device context. The destructor
// selects the previous bitmap back before deleting, so the bitmap is never deleted while selected,
// and the object count stays balanced.
struct Canvas {
    gdi::HBitmap bmp;
    gdi::Hdc dc;
    gdi::HBitmap old;
    explicit Canvas(const QImage &img)
        : bmp(gdi::CreateBitmapFromImage(img)), dc(gdi::CreateCompatibleDC()), old(gdi::SelectObject(dc, bmp)) {}
    ~Canvas()
    {
        gdi::SelectObject(dc, old);
        gdi::DeleteObject(bmp);
        gdi::DeleteDC(dc);
    }
    // Reads the bitmap's current pixels, so it shows what a blit wrote into it.
    QImage img() const { return *gdi::BitmapImage(bmp); }
};

// keyShare is a percentage: each pixel is the key with that chance, so 0 gives no key pixels and
// 100 gives all key pixels.
QImage RandomImage(int w, int h, std::mt19937 &rng, QRgb key, int keyShare)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, int(rng() % 100) < keyShare ? key : (0xFF000000u | (rng() & 0xFFFFFF)));
    return img;
}

} // namespace

TEST(TransBlt, KeyPixelsLeaveTheDestinationAndOthersAreCopied)
{
    std::mt19937 rng(3);
    const QRgb key = 0xFFFF00FF;
    for (int share : {0, 40, 100}) {
        const QImage srcImg = RandomImage(12, 9, rng, key, share);
        const QImage dstImg = RandomImage(16, 12, rng, key, 0);
        Canvas src(srcImg), dst(dstImg);
        gdi::SetBkColor(src.dc, 0x00123456);
        // A 10 x 8 area from source 1, 1 goes to destination 3, 2. Destination x, y therefore
        // reads source x - 2, y - 1; for example, destination 3, 2 reads source 1, 1, and the last
        // pixel, 12, 9, reads source 10, 8.
        TransBlt(dst.dc, 3, 2, 10, 8, src.dc, 1, 1, gdi::FromPixel(key));
        // TransBlt changes the source's background colour for its work and must restore it.
        EXPECT_EQ(gdi::GetBkColor(src.dc), 0x00123456u); // put back
        const QImage out = dst.img();
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool inside = x >= 3 && x < 13 && y >= 2 && y < 10;
                QRgb want = dstImg.pixel(x, y);
                if (inside && srcImg.pixel(x - 2, y - 1) != key)
                    want = srcImg.pixel(x - 2, y - 1);
                ASSERT_EQ(out.pixel(x, y), want) << share << " at " << x << "," << y;
            }
    }
}

TEST(TransBlt, FreesWhatItMakes)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(0xFF00FF00);
    Canvas src(img), dst(img);
    const int before = gdi::LiveObjectCount();
    for (int i = 0; i < 5000; ++i)
        TransBlt(dst.dc, 0, 0, 8, 8, src.dc, 0, 0, 0);
    EXPECT_EQ(gdi::LiveObjectCount(), before);
}

TEST(DrawTextInPicture, CentresTheCaptionOrStartsItNearTheTop)
{
    gdi::PictureSurface box;
    box.resize(120, 30);
    // Twips mode is set only to check that the helper restores the scale mode it changes.
    box.scale().setMode(gdi::ScaleTwips);
    QFont font;
    font.setPixelSize(10);
    // th is the text height; flags 0 centre the text, so the top is (30 - th) / 2 rounded, while
    // word-break starts it 2 pixels down.
    const double th = gdi::TextExtent(font, "Menu").height();
    gdi::SetTextColor(box.hdc(), 0x00000000);
    // With no skin the helper keeps the context's text colour, which the last check relies on.
    gSkin.reset();
    struct Case {
        unsigned flags;
        int top;
    } cases[] = {{0, int(std::nearbyint((30 - th) / 2))}, {gdi::DT_WORDBREAK, 2}};
    for (const Case &c : cases) {
        box.setBackColor(0x00FFFFFF);
        DrawTextInPicture(font, &box, "Menu", 5, c.flags, true);
        int firstRow = -1, firstCol = -1;
        // The inner break ends a row scan, and the outer condition stops the search once a row is
        // found.
        for (int y = 0; y < 30 && firstRow < 0; ++y)
            for (int x = 0; x < 120; ++x)
                if ((box.image().pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                    firstRow = y;
                    break;
                }
        for (int x = 0; x < 120 && firstCol < 0; ++x)
            for (int y = 0; y < 30; ++y)
                if ((box.image().pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                    firstCol = x;
                    break;
                }
        EXPECT_GE(firstRow, c.top);
        // Ink starts a little below the text box's top, so the first inked row may lie up to half
        // a text height below the expected top.
        EXPECT_LE(firstRow, c.top + int(th) / 2);
        EXPECT_GE(firstCol, 5);
    }
    EXPECT_EQ(box.scale().mode, gdi::ScaleTwips); // put back
    EXPECT_EQ(gdi::GetTextColor(box.hdc()), 0x00000000u); // no skin: colour left alone
}
