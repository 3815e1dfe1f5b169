// The masked blit against the seven blits it stands for (mask, merge-paint, and), drawn
// step by step here: every pixel the same, clipped, off the source's edge, on memory and
// picture contexts, and monochrome ones.
#include "gdi/Gdi.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <random>

using namespace gdi;

namespace {

class MaskedBltTest : public ::testing::Test {
protected:
    // The application object is made once for the whole suite and only if none exists yet; argc
    // and argv are static because the application keeps using them for as long as it lives.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char arg0[] = "gdi_tests";
        static char *argv[] = {arg0, nullptr};
        if (!QGuiApplication::instance())
            new QGuiApplication(argc, argv);
    }
};

// Fills every pixel with one of six fixed colours drawn from the caller's generator, so each
// picture has many repeated colours and the same seed gives the same picture.
QImage RandomPicture(int w, int h, std::mt19937 &rng, QImage::Format format)
{
    const QRgb palette[] = {0xFFFFFFFF, 0xFFFF0000, 0xFF000000, 0xFF12A0C4, 0x80FEFFFF, 0xFF00FF00};
    QImage image(w, h, format);
    std::uniform_int_distribution<int> pick(0, 5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, palette[pick(rng)]);
    return image;
}

// A context of either kind over a copy of the picture.
struct Surface {
    QImage image;
    Hdc dc = 0;
    HBitmap bitmap = 0, old = 0;
    // A memory context gets its own bitmap selected: a copy of the picture, or for a monochrome
    // one an empty bitmap painted white so its start is defined. A picture context points at the
    // member copy, so a Surface must not be copied or moved while its context is in use.
    Surface(const QImage &picture, bool memory, bool mono = false) : image(picture)
    {
        if (memory) {
            dc = CreateCompatibleDC();
            bitmap = mono ? CreateBitmap(picture.width(), picture.height(), 1) : CreateBitmapFromImage(picture);
            old = SelectObject(dc, bitmap);
            if (mono)
                BitBlt(dc, 0, 0, picture.width(), picture.height(), dc, 0, 0, WHITENESS);
        } else {
            dc = CreateImageDC(&image);
        }
    }
    // The saved bitmap goes back into the context before this one is deleted, so it is no longer
    // selected when it is freed.
    ~Surface()
    {
        if (bitmap) {
            SelectObject(dc, old);
            DeleteObject(bitmap);
        }
        DeleteDC(dc);
    }
    QImage Pixels() const { return *DCImage(dc); }
};

} // namespace

// For each case, format and key colour, two identical destinations are drawn, one by the
// step-by-step blits and one by MaskedBlt; the pixels must match, MaskedBlt must leave the live
// object count as it was, and the source must equal a fresh Surface of the same picture.
TEST_F(MaskedBltTest, GivesWhatItsSevenBlitsGive)
{
    // A fixed seed makes every run draw the same pictures, so a failure can be repeated.
    std::mt19937 rng(20261215);
    const struct {
        const char *name;
        bool destMemory, srcMemory, destMono, srcMono;
        int x, y, w, h, srcX, srcY;
        int srcW, srcH;
    } cases[] = {
        {"pictures, inside", false, false, false, false, 5, 7, 31, 17, 0, 0, 31, 17},
        {"memory contexts", true, true, false, false, 0, 0, 40, 30, 2, 3, 45, 40},
        {"clipped at every edge of the destination", false, true, false, false, -6, -4, 80, 60, 0, 0, 80, 60},
        {"the rectangle past the source's edge", false, false, false, false, 10, 10, 30, 30, 0, 0, 20, 12},
        {"the source from a negative place", true, false, false, false, 3, 2, 20, 20, -5, -3, 20, 20},
        {"nothing left after clipping", false, false, false, false, 70, 50, 10, 10, 0, 0, 10, 10},
        {"a monochrome source", false, true, false, true, 4, 4, 16, 16, 0, 0, 16, 16},
        {"a monochrome destination", true, false, true, false, 4, 4, 16, 16, 0, 0, 16, 16},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            const QImage destPicture = RandomPicture(64, 48, rng, format);
            const QImage srcPicture = RandomPicture(c.srcW, c.srcH, rng, format);
            for (const ColorRef key : {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(1, 2, 3)}) {
                Surface expected(destPicture, c.destMemory, c.destMono), actual(destPicture, c.destMemory, c.destMono);
                Surface src(srcPicture, c.srcMemory, c.srcMono);
                MaskedBltInSteps(expected.dc, c.x, c.y, c.w, c.h, src.dc, c.srcX, c.srcY, key);
                const int before = LiveObjectCount();
                MaskedBlt(actual.dc, c.x, c.y, c.w, c.h, src.dc, c.srcX, c.srcY, key);
                EXPECT_EQ(LiveObjectCount(), before);
                EXPECT_EQ(actual.Pixels(), expected.Pixels());
                EXPECT_EQ(src.Pixels(), Surface(srcPicture, c.srcMemory, c.srcMono).Pixels());
            }
        }
    }
}
