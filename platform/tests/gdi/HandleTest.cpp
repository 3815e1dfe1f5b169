// Drawing handles: a handle that names no live object of its kind is an error, never a
// read through a stale address (run under AddressSanitizer).
#include "core/Error.h"
#include "gdi/Gdi.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace gdi;

namespace {

class GdiHandles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char arg0[] = "gdi_tests";
        static char *argv[] = {arg0, nullptr};
        if (!QGuiApplication::instance())
            new QGuiApplication(argc, argv);
    }
};

// The error a call gives for a bad handle: its number, or 0 when nothing was thrown.
long ErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const kel::Error &e) {
        EXPECT_TRUE(e.description().contains("handle")) << e.description().toStdString();
        return e.number();
    }
    return 0;
}

} // namespace

TEST_F(GdiHandles, StaleForeignAndForgedHandlesAreErrors)
{
    const int before = LiveObjectCount();
    const Hdc live = CreateCompatibleDC();
    const HBitmap bitmap = CreateBitmap(4, 4);
    const Hdc deletedDc = CreateCompatibleDC();
    ASSERT_TRUE(DeleteDC(deletedDc));
    const HBitmap deletedBitmap = CreateBitmap(2, 2);
    ASSERT_TRUE(DeleteObject(deletedBitmap));
    // Made after the deletions, so they take the freed slots: the old handles must still
    // not reach them.
    const Hdc reused = CreateCompatibleDC();
    const HBitmap reusedBitmap = CreateBitmap(3, 3);
    ASSERT_NE(reused, deletedDc);
    ASSERT_NE(reusedBitmap, deletedBitmap);

    int onStack = 0;
    const struct {
        const char *what;
        Hdc dc;
        HBitmap bitmap;
    } cases[] = {
        {"a deleted context", deletedDc, bitmap},
        {"a deleted bitmap", live, deletedBitmap},
        {"a bitmap for a context", bitmap, bitmap},
        {"a context for a bitmap", live, live},
        {"a forged small number", 12345, 12345},
        {"an address", Hdc(&onStack), HBitmap(&onStack)},
        {"a context of another generation", deletedDc + (Hdc(5) << 24), bitmap},
        {"a negative number", -1, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool badDc = c.dc != live;
        const bool badBitmap = c.bitmap != bitmap;
        EXPECT_EQ(IsValidDC(c.dc), !badDc);
        if (badDc) {
            EXPECT_EQ(ErrorOf([&] { BitBlt(c.dc, 0, 0, 1, 1, live, 0, 0, SRCCOPY); }), kel::Error::InvalidArgument);
            EXPECT_EQ(ErrorOf([&] { BitBlt(live, 0, 0, 1, 1, c.dc, 0, 0, SRCCOPY); }), kel::Error::InvalidArgument);
            EXPECT_EQ(ErrorOf([&] { GetPixel(c.dc, 0, 0); }), kel::Error::InvalidArgument);
            EXPECT_EQ(ErrorOf([&] { SetBkColor(c.dc, 0); }), kel::Error::InvalidArgument);
            EXPECT_EQ(ErrorOf([&] { DeleteDC(c.dc); }), kel::Error::InvalidArgument);
        }
        if (badBitmap) {
            EXPECT_EQ(ErrorOf([&] { SelectObject(live, c.bitmap); }), kel::Error::InvalidArgument);
            EXPECT_EQ(ErrorOf([&] { BitmapImage(c.bitmap); }), kel::Error::InvalidArgument);
            EXPECT_EQ(ErrorOf([&] { DeleteObject(c.bitmap); }), kel::Error::InvalidArgument);
        }
    }

    // The live objects were left alone by all of that.
    const HBitmap stock = SelectObject(live, bitmap);
    EXPECT_NE(stock, 0);
    EXPECT_EQ(DCImage(live)->width(), 4);
    EXPECT_EQ(SelectObject(live, stock), bitmap);

    // The zero handle is "none", as before: calls fail without an error.
    EXPECT_EQ(ErrorOf([&] { EXPECT_FALSE(BitBlt(live, 0, 0, 1, 1, 0, 0, 0, SRCCOPY)); }), 0);
    EXPECT_EQ(ErrorOf([&] { EXPECT_FALSE(DeleteDC(0)); }), 0);
    EXPECT_EQ(ErrorOf([&] { EXPECT_FALSE(IsValidDC(0)); }), 0);

    for (Hdc dc : {live, reused})
        EXPECT_TRUE(DeleteDC(dc));
    for (HBitmap b : {bitmap, reusedBitmap})
        EXPECT_TRUE(DeleteObject(b));
    EXPECT_EQ(LiveObjectCount(), before);
}
