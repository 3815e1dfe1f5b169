// Anti-aliased drawing against pixel values worked out by hand on a white bitmap.
#include "LineGS.h"

#include "Dispatch.h"

#include "core/Error.h"
#include "gdi/Gdi.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr LineGS::Colour Red = 0x0000FF;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Rgb &c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// A white bitmap selected into a memory context.
struct Canvas : ::testing::Test {
    static constexpr int W = 40, H = 40;
    gdi::Hdc dc = gdi::CreateCompatibleDC();
    gdi::HBitmap bitmap = gdi::CreateBitmap(W, H);
    gdi::HBitmap old = gdi::SelectObject(dc, bitmap);
    LineGS g;

    Canvas() { gdi::FillRect(dc, QRect(0, 0, W, H), 0xFFFFFF); }
    ~Canvas() override
    {
        gdi::SelectObject(dc, old);
        gdi::DeleteObject(bitmap);
        gdi::DeleteDC(dc);
    }
    Rgb Array(int x, int y) const
    {
        const std::uint32_t p = g.Pixel(x, y);
        return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
    }
    Rgb Screen(int x, int y) const
    {
        const gdi::ColorRef c = gdi::GetPixel(dc, x, y);
        return {int(c & 255), int(c >> 8 & 255), int(c >> 16 & 255)};
    }
    // Rows and columns that hold any pixel other than white.
    QRect Touched(bool fromArray) const
    {
        QRect r;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if ((fromArray ? Array(x, y) : Screen(x, y)) != Rgb{255, 255, 255})
                    r |= QRect(x, y, 1, 1);
        return r;
    }
};

} // namespace

TEST(LineGSStep, AngleStepByThicknessAndLargerRadius)
{
    struct Case { int thickness, rx, ry; float want; };
    const Case cases[] = {
        {LineGS::Thick, 10, 10, 0.05340707f}, {LineGS::Thin, 10, 10, 0.10681413f},
        {LineGS::Thick, 0, 0, 0.5340707f},    {LineGS::Thin, 3, 7, 1.0681413f / 7},
        {LineGS::Thick, -5, -20, 0.5340707f / 5},   // the larger radius, signed
        {7, 4, 2, 1.0681413f / 4},                  // any other thickness is thin
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(LineGS::AngleStep(c.thickness, c.rx, c.ry), c.want) << c.rx << "," << c.ry;
}

TEST_F(Canvas, HorizontalLineBlendsItsNeighbours)
{
    g.DIB(dc, bitmap, W, H);
    g.LineDIB(2, 5, 6, 5, Red);
    struct Case { int x, y; Rgb want; };
    const Case cases[] = {
        {1, 4, {254, 254, 254}},   // diagonal end neighbours: coverage 0 still darkens
        {7, 6, {254, 254, 254}},
        {1, 5, {254, 127, 127}},   // in-line end neighbours: 127
        {7, 5, {254, 127, 127}},
        {2, 5, {255, 0, 0}}, {6, 5, {255, 0, 0}},
        {4, 4, {254, 126, 126}},   // above: 255 - 127
        {4, 6, {254, 127, 127}},   // below: 127
        {4, 7, {255, 255, 255}}, {8, 5, {255, 255, 255}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Array(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST_F(Canvas, DiagonalLineAndEmptyLine)
{
    g.DIB(dc, bitmap, W, H);
    g.LineDIB(9, 9, 9, 9, Red);   // no length: nothing at all
    EXPECT_TRUE(Touched(true).isNull());
    g.LineDIB(0, 0, 3, 3, Red);
    struct Case { int x, y; Rgb want; };
    const Case cases[] = {
        {0, 0, {255, 0, 0}}, {3, 3, {255, 0, 0}},
        {1, 2, {254, 84, 84}},    // left of the line: 170
        {2, 1, {254, 169, 169}},  // right of the line: 85
        {4, 4, {254, 169, 169}},  // end diagonal: 3 x 85 \ 3
        {3, 4, {254, 127, 127}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Array(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST_F(Canvas, ThinCircleSplatsWholePointsOntoOnePixel)
{
    g.DIB(dc, bitmap, W, H);
    g.CircleDIB(20, 20, 10, 10, Red, LineGS::Thin);
    EXPECT_EQ(Array(30, 20), (Rgb{255, 0, 0}));         // twice full, from above and below
    EXPECT_EQ(Array(31, 20), (Rgb{253, 253, 253}));     // twice coverage 0
    EXPECT_EQ(Array(10, 20), (Rgb{255, 0, 0}));
    EXPECT_EQ(Array(9, 20), (Rgb{253, 253, 253}));
    // The last angle stops short of the bottom.
    EXPECT_EQ(Array(20, 30), (Rgb{253, 146, 146}));
    EXPECT_EQ(Touched(true), QRect(QPoint(9, 10), QPoint(31, 30)));
    EXPECT_EQ(Array(20, 20), (Rgb{255, 255, 255}));
    // Nothing reached the bitmap before Array2Pic.
    EXPECT_EQ(Screen(30, 20), (Rgb{255, 255, 255}));
    g.Array2Pic();
    EXPECT_EQ(Screen(30, 20), (Rgb{255, 0, 0}));

    // Thick: 30 angles; the second one lays 117 twice over the full pixel.
    gdi::FillRect(dc, QRect(0, 0, W, H), 0xFFFFFF);
    g.DIB(dc, bitmap, W, H);
    g.CircleDIB(20, 20, 10, 10, Red);
    EXPECT_EQ(Array(30, 20), (Rgb{253, 0, 0}));
    EXPECT_EQ(Array(31, 20), (Rgb{253, 253, 253}));
}

TEST_F(Canvas, ArcsRunOppositeWaysOnContextAndArray)
{
    // On a context 0 degrees is above the centre and angles run clockwise: 0..90 is the
    // upper-right quarter. In the array 0 is below and they run the other way.
    g.ArcGP(dc, 20, 20, 10, 10, 0, 90, Red);
    const QRect gp = Touched(false);
    EXPECT_GE(gp.left(), 19);
    EXPECT_LE(gp.bottom(), 21);
    EXPECT_GE(Screen(20, 10).r, 250);
    EXPECT_LE(Screen(20, 10).g, 5);

    gdi::FillRect(dc, QRect(0, 0, W, H), 0xFFFFFF);
    g.DIB(dc, bitmap, W, H);
    g.ArcDIB(20, 20, 10, 10, 0, 90, Red);
    const QRect dib = Touched(true);
    EXPECT_GE(dib.left(), 19);
    EXPECT_GE(dib.top(), 19);
    EXPECT_GE(Array(20, 30).r, 250);
    EXPECT_LE(Array(20, 30).g, 5);

    // 270 to 90 runs through the top: from the left, over, to the right.
    gdi::FillRect(dc, QRect(0, 0, W, H), 0xFFFFFF);
    g.ArcGP(dc, 20, 20, 10, 10, 270, 90, Red);
    const QRect over = Touched(false);
    EXPECT_LE(over.bottom(), 21);
    EXPECT_LE(over.left(), 10);
    EXPECT_GE(over.right(), 30);
}

TEST_F(Canvas, ArrayCycleAndItsFailures)
{
    // Without a pixel array each form shows its box with one OK button and returns to its
    // caller, whose next statement runs.
    const std::pair<const char *, std::function<void()>> misuses[] = {
        {"CircleDIB", [&] { g.CircleDIB(5, 5, 3, 3, Red); }},
        {"LineDIB", [&] { g.LineDIB(0, 0, 5, 5, Red); }},
        {"ArcDIB", [&] { g.ArcDIB(5, 5, 3, 3, 0, 90, Red); }},
    };
    for (const auto &[method, draw] : misuses) {
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown << box->text();
            EXPECT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            box->accept();
        });
        bool wentOn = false;
        EXPECT_NO_THROW({
            draw();
            wentOn = true;
        }) << method;
        EXPECT_TRUE(wentOn) << method;
        EXPECT_EQ(shown, QStringList(QStringLiteral("You must create a DIB array\nbefore calling %1.").arg(method)));
    }
    EXPECT_TRUE(Touched(false).isNull());

    EXPECT_THROW(g.DIB(dc, bitmap, 0, 10), kel::Error);
    EXPECT_FALSE(g.HaveDIB());
    // A size past the bitmap is cut to it; points outside are skipped.
    g.DIB(dc, bitmap, 500, 7);
    EXPECT_EQ(g.Width(), W);
    EXPECT_EQ(g.Height(), 7);
    g.LineDIB(1, 1, 30, 30, Red);
    g.CircleDIB(100, 100, 50, 50, Red);
    EXPECT_THROW(g.LineDIB(32767, 0, 32760, 0, Red), kel::Error);   // 32767 + 1 overflows
    g.Array2Pic();
    EXPECT_FALSE(g.HaveDIB());
    EXPECT_EQ(Screen(3, 3), (Rgb{255, 0, 0}));
    EXPECT_EQ(Screen(10, 10), (Rgb{255, 255, 255}));   // below the array's seven rows

    // Array2Pic a second time writes nothing.
    gdi::FillRect(dc, QRect(0, 0, W, H), 0xFFFFFF);
    g.Array2Pic();
    EXPECT_EQ(Screen(3, 3), (Rgb{255, 255, 255}));
}

TEST_F(Canvas, FillFloodsTheContextWithItsBrushWhichArray2PicThenOverwrites)
{
    // A red frame already on the bitmap bounds the fill; the context's brush is green.
    for (const QRect &side : {QRect(5, 5, 30, 1), QRect(5, 34, 30, 1), QRect(5, 5, 1, 30), QRect(34, 5, 1, 30)})
        gdi::FillRect(dc, side, Red);
    EXPECT_EQ(gdi::SetDCBrushColor(dc, 0x00FF00), 0xFFFFFFu);   // white before
    g.DIB(dc, bitmap, W, H);
    g.CircleDIB(20, 20, 8, 8, Red, LineGS::Thick, true);
    EXPECT_EQ(Screen(20, 20), (Rgb{0, 255, 0}));
    EXPECT_EQ(Screen(33, 33), (Rgb{0, 255, 0}));   // up to the frame, past the circle
    EXPECT_EQ(Screen(34, 20), (Rgb{255, 0, 0}));
    EXPECT_EQ(Screen(2, 2), (Rgb{255, 255, 255}));
    EXPECT_EQ(Array(20, 20), (Rgb{255, 255, 255}));
    g.Array2Pic();
    EXPECT_EQ(Screen(20, 20), (Rgb{255, 255, 255}));
}

TEST_F(Canvas, ContextLineMatchesTheArrayLine)
{
    g.LineGP(dc, 3, 30, 20, 22, Red);
    LineGS other;
    gdi::HBitmap copy = gdi::CreateBitmap(W, H);
    gdi::Hdc copyDc = gdi::CreateCompatibleDC();
    gdi::HBitmap prev = gdi::SelectObject(copyDc, copy);
    gdi::FillRect(copyDc, QRect(0, 0, W, H), 0xFFFFFF);
    other.DIB(copyDc, copy, W, H);
    other.LineDIB(3, 30, 20, 22, Red);
    other.Array2Pic();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(gdi::GetPixel(dc, x, y), gdi::GetPixel(copyDc, x, y)) << x << "," << y;
    gdi::SelectObject(copyDc, prev);
    gdi::DeleteObject(copy);
    gdi::DeleteDC(copyDc);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Late binding: every member is reached by its dispatch number, and the ones that take
// device contexts and colours can be called by name with plain values.
TEST_F(Canvas, MembersAreReachedByDispatchNumberAndCalledByName)
{
    const QMetaObject *meta = &LineGS::staticMetaObject;
    const std::pair<int, const char *> ids[] = {
        {0x60030001, "DIB"},    {0x60030003, "CircleGP"},         {0x60030004, "ArcGP"},
        {0x60030006, "CircleDIB"}, {0x60030007, "ArcDIB"},        {0x60030008, "SetRGBComponents"},
        {0x60030009, "LineGP"}, {0x6003000A, "LineDIB"},          {0x6003000B, "Array2Pic"},
    };
    for (const auto &[id, name] : ids)
        EXPECT_EQ(pindle::MemberOfDispId(meta, id), QByteArray(name)) << name;

    bool ok = false;
    pindle::CallByName(&g, "SetRGBComponents", {QVariant(0x0000FFu)}, &ok);
    EXPECT_TRUE(ok);
    pindle::CallByName(&g, "LineGP", {QVariant::fromValue<qlonglong>(dc), 5, 20, 35, 20, QVariant(0x0000FFu)}, &ok);
    EXPECT_TRUE(ok);
    const QColor drawn = gdi::ToQColor(gdi::GetPixel(dc, 20, 20));
    EXPECT_GT(drawn.red(), 200);
    EXPECT_LT(drawn.green(), 100);
    // Optional arguments may be left out or given.
    pindle::CallByName(&g, "CircleGP", {QVariant::fromValue<qlonglong>(dc), 20, 20, 8, 8, QVariant(0xFF0000u)}, &ok);
    EXPECT_TRUE(ok);
    pindle::CallByName(&g, "CircleGP", {QVariant::fromValue<qlonglong>(dc), 20, 20, 8, 8, QVariant(0xFF0000u), 0}, &ok);
    EXPECT_TRUE(ok);
    pindle::CallByName(&g, "NoSuchMember", {}, &ok);
    EXPECT_FALSE(ok);
    pindle::CallByName(&g, "LineGP", {QStringLiteral("not a context"), 1, 2, 3, 4, 5}, &ok);
    EXPECT_FALSE(ok);
}
