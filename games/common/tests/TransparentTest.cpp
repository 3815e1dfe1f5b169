/*
 * Tests kgame::TransparentBlt against a per-pixel reference: every source pixel whose RGB differs
 * from the key colour is copied to the destination at x, y, clipped to the destination, and key
 * pixels leave it unchanged. Surface wraps a memory device context with a bitmap made from a
 * picture selected into it and undoes that in its destructor. The tests also check that the blit
 * leaves no live GDI objects behind and does not change the source.
 */
#include "Transparent.h"

#include <QImage>
#include <gtest/gtest.h>

#include <random>

using namespace gdi;

namespace {

// A memory context holding a copy of the picture; released by the test.
struct Surface {
    Hdc dc = CreateCompatibleDC();
    HBitmap bitmap;
    // Declared after `bitmap` on purpose: members initialise in declaration order, and `old` comes
    // from selecting that bitmap.
    HBitmap old;
    explicit Surface(const QImage &image)
        : bitmap(CreateBitmapFromImage(image)), old(SelectObject(dc, bitmap)) {}
    ~Surface()
    {
        // The original bitmap is selected back before the created one is deleted, so it is never
        // deleted while selected.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    QImage Image() const { return DCImage(dc)->convertToFormat(QImage::Format_RGB32); }
};

// A picture of random pixels drawn from a few colours, so the key colour is common.
QImage RandomPicture(int w, int h, std::mt19937 &rng, const std::vector<QRgb> &palette)
{
    QImage image(w, h, QImage::Format_RGB32);
    // The distribution's bounds are inclusive, hence size − 1.
    std::uniform_int_distribution<std::size_t> pick(0, palette.size() - 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, palette[pick(rng)]);
    return image;
}

// What the blit must give: each source pixel but the key colour, placed at x, y.
QImage Reference(QImage dest, const QImage &src, int x, int y, int w, int h, QRgb key)
{
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            const QRgb s = src.pixel(sx, sy);
            const int dx = x + sx, dy = y + sy;
            // Only the low 24 bits are compared, so alpha never decides; pixels landing outside
            // the destination are skipped, which is the clipping.
            if ((s & 0xFFFFFF) != (key & 0xFFFFFF) && dest.rect().contains(dx, dy))
                dest.setPixel(dx, dy, s);
        }
    return dest;
}

} // namespace

TEST(TransparentBlt, MatchesThePerPixelReference)
{
    // A fixed seed gives the same pictures on each run.
    std::mt19937 rng(20261214);
    const std::vector<QRgb> palette = {0xFFFFFFFF, 0xFFFF0000, 0xFF000000, 0xFF12A0C4,
                                       0xFFFEFFFF, 0xFF00FF00, 0xFF808080};
    const struct {
        const char *name;
        QRgb key;
        int x, y, w, h;
    } cases[] = {
        {"white key", 0xFFFFFFFF, 5, 7, 31, 17},
        {"red key", 0xFFFF0000, 0, 0, 40, 30},
        {"key absent: whole rectangle", 0xFF0000FE, 3, 2, 20, 20},
        {"clipped at the edge", 0xFFFFFFFF, 50, 40, 30, 25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage destPicture = RandomPicture(64, 48, rng, palette);
        const QImage srcPicture = RandomPicture(c.w, c.h, rng, palette);
        Surface dest(destPicture), src(srcPicture);
        // The count before the blit must equal the count after, so temporary objects it makes are
        // released.
        const int before = LiveObjectCount();
        kgame::TransparentBlt(dest.dc, src.dc, c.x, c.y, c.w, c.h, FromPixel(c.key));
        EXPECT_EQ(LiveObjectCount(), before); // nothing left behind
        EXPECT_EQ(dest.Image(), Reference(destPicture, srcPicture, c.x, c.y, c.w, c.h, c.key));
        EXPECT_EQ(src.Image(), srcPicture); // the source is untouched
    }
}

TEST(TransparentBlt, SourceOfOnlyTheKeyLeavesTheDestination)
{
    std::mt19937 rng(7);
    const QImage destPicture = RandomPicture(20, 20, rng, {0xFF102030, 0xFFFFFFFF, 0xFF0000FF});
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(0xFFFF0000);
    Surface dest(destPicture), src(red);
    // A source made wholly of the key colour must change no destination pixel.
    kgame::TransparentBlt(dest.dc, src.dc, 4, 4, 10, 10, Rgb(255, 0, 0));
    EXPECT_EQ(dest.Image(), destPicture);
}
