// The drawing layer: raster operations pixel for pixel, the monochrome rules, text.
#include "gdi/Gdi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <random>

using namespace gdi;

namespace {

// Makes a bitmap and a memory context and selects the bitmap into it, keeping whatever was
// selected before. Passing bits of 1 gives a monochrome bitmap.
struct Canvas {
    HBitmap bmp;
    Hdc dc;
    HBitmap old;
    Canvas(int w, int h, int bits = 32)
        : bmp(CreateBitmap(w, h, bits)), dc(CreateCompatibleDC()), old(SelectObject(dc, bmp)) {}
    ~Canvas()
    {
        // Puts the earlier bitmap back first, so the bitmap being deleted is no longer selected
        // into the context.
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    // The image behind the bitmap; pixels set here are the ones the context draws on and reads.
    QImage &img() { return *BitmapImage(bmp); }
};

void FillRandom(QImage &img, std::mt19937 &rng)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFF));
}

std::uint32_t Reference(std::uint32_t rop, std::uint32_t d, std::uint32_t s)
{
    switch (rop) {
    case SRCCOPY: return s;
    case SRCPAINT: return d | s;
    case SRCAND: return d & s;
    case SRCINVERT: return d ^ s;
    case SRCERASE: return s & ~d;
    case NOTSRCCOPY: return ~s;
    case NOTSRCERASE: return ~(d | s);
    case MERGEPAINT: return d | ~s;
    case DSTINVERT: return ~d;
    case BLACKNESS: return 0;
    // WHITENESS takes this default. Results are masked to 24 bits by the caller, because ~ also
    // sets the top byte.
    default: return 0xFFFFFF;
    }
}

} // namespace

TEST(Gdi, EveryRasterOperationMatchesItsFormulaPixelForPixel)
{
    const std::uint32_t rops[] = {SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, SRCERASE, NOTSRCCOPY,
                                  NOTSRCERASE, MERGEPAINT, DSTINVERT, BLACKNESS, WHITENESS};
    // A fixed seed makes any failure repeat with the same pixels.
    std::mt19937 rng(7);
    for (std::uint32_t rop : rops) {
        Canvas src(9, 7), dst(9, 7);
        FillRandom(src.img(), rng);
        FillRandom(dst.img(), rng);
        const QImage before = dst.img().copy();
        // The destination starts at (1,2) with size 6 by 4, and the source starts at (2,1). So
        // destination (x,y) reads source (x+1,y-1): for example, (1,2) reads (2,1).
        ASSERT_TRUE(BitBlt(dst.dc, 1, 2, 6, 4, src.dc, 2, 1, rop));
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                // Pixels outside columns 1 to 6 and rows 2 to 5 must keep their old value.
                const bool inside = x >= 1 && x < 7 && y >= 2 && y < 6;
                const std::uint32_t d = before.pixel(x, y) & 0xFFFFFF;
                const std::uint32_t want = inside ? Reference(rop, d, src.img().pixel(x + 1, y - 1) & 0xFFFFFF) & 0xFFFFFF : d;
                ASSERT_EQ(dst.img().pixel(x, y) & 0xFFFFFF, want) << std::hex << rop << " at " << x << "," << y;
            }
    }
}

TEST(Gdi, MonochromeMaskFollowsTheBackgroundColourBothWays)
{
    Canvas colour(3, 1), mask(3, 1, 1), back(3, 1);
    colour.img().setPixel(0, 0, ToPixel(0x0000FF));
    colour.img().setPixel(1, 0, ToPixel(0x00FF00));
    colour.img().setPixel(2, 0, ToPixel(0x0000FF));
    SetBkColor(colour.dc, 0x0000FF); // red is the key
    // Colour to mono: pixels equal to the source's background colour (red here) become set
    // (white); all others become clear (black).
    BitBlt(mask.dc, 0, 0, 3, 1, colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mask.dc, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(mask.dc, 1, 0), 0u);
    // Back into colour: set bits take the background colour, clear ones the text colour.
    SetBkColor(back.dc, 0x123456);
    SetTextColor(back.dc, 0x654321);
    BitBlt(back.dc, 0, 0, 3, 1, mask.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(back.dc, 0, 0), 0x123456u);
    EXPECT_EQ(GetPixel(back.dc, 1, 0), 0x654321u);
}

TEST(Gdi, BlitsAreClippedAndSafeOnOverlap)
{
    Canvas c(4, 1);
    for (int x = 0; x < 4; ++x)
        c.img().setPixel(x, 0, ToPixel(ColorRef(x + 1)));
    // Shifting right within one bitmap must not smear the first pixel along.
    EXPECT_TRUE(BitBlt(c.dc, 1, 0, 10, 1, c.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), 1u);
    EXPECT_EQ(GetPixel(c.dc, 1, 0), 1u);
    EXPECT_EQ(GetPixel(c.dc, 2, 0), 2u);
    EXPECT_EQ(GetPixel(c.dc, 3, 0), 3u);
    // A blit that is entirely clipped still reports success; only a missing context (0) fails.
    EXPECT_TRUE(BitBlt(c.dc, -5, -5, 2, 2, c.dc, 0, 0, SRCCOPY)); // entirely outside
    EXPECT_FALSE(BitBlt(c.dc, 0, 0, 1, 1, 0, 0, 0, SRCCOPY));
    // Reading outside the bitmap gives 0xFFFFFFFF.
    EXPECT_EQ(GetPixel(c.dc, 9, 9), 0xFFFFFFFFu);
}

TEST(Gdi, ObjectsAreCountedAndFreed)
{
    const int before = LiveObjectCount();
    {
        Canvas a(5, 5), b(2, 2, 1);
        EXPECT_EQ(LiveObjectCount(), before + 6); // two contexts, their stock bitmaps, two bitmaps
    }
    // Leaving the scope runs both destructors, which free all six objects.
    EXPECT_EQ(LiveObjectCount(), before);
    EXPECT_FALSE(IsValidDC(0));
}

TEST(Gdi, ColourNumbersKeepRedInTheLowestByte)
{
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    // Red 1, green 2 and blue 3 are packed as blue, green, red from the high byte down: 0x030201.
    EXPECT_EQ(FromQColor(QColor(1, 2, 3)), 0x030201u);
    EXPECT_EQ(FromPixel(ToPixel(0x00ABCDEF)), 0x00ABCDEFu);
}

namespace {
// Columns and rows that hold a pixel other than white.
QRect Inked(const QImage &img)
{
    // Starts empty; uniting with each inked pixel grows it into their bounding box.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                r |= QRect(x, y, 1, 1);
    return r;
}
} // namespace

TEST(Gdi, TextIsAlignedAndWrappedByTheFlags)
{
    struct Case {
        unsigned flags;
        const char *text;
        int check; // 0 left, 1 centre, 2 right, 3 wraps
    } cases[] = {{DT_LEFT, "Mm", 0}, {DT_CENTER, "Mm", 1}, {DT_RIGHT, "Mm", 2},
                 {DT_WORDBREAK, "alpha beta gamma delta epsilon", 3}};
    for (const Case &c : cases) {
        Canvas cv(120, 60);
        cv.img().fill(0xFFFFFFFF);
        QRect rect(0, 0, 120, 60);
        DrawText(cv.dc, QString::fromLatin1(c.text), rect, c.flags);
        const QRect ink = Inked(cv.img());
        ASSERT_FALSE(ink.isEmpty());
        switch (c.check) {
        // Left-aligned ink starts within 4 pixels of the left edge.
        case 0: EXPECT_LT(ink.left(), 4); break;
        // Centred ink has its middle within 3 pixels of x 60 in the 120-wide box.
        case 1: EXPECT_NEAR(ink.center().x(), 60, 3); break;
        case 2: EXPECT_GT(ink.right(), 115); break;
        // Wrapped text must take more height than 1.5 lines of the context's font.
        case 3: EXPECT_GT(ink.height(), TextExtent(GetFont(cv.dc), "a").height() * 1.5); break;
        }
    }
}
