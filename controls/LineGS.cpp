/*
 * Draws anti-aliased circles, arcs and lines, either straight onto a device context or into a
 * packed pixel array copied from a bitmap. DIB fills m_Pixels and Array2Pic writes it back; the
 * DIB drawing methods need that array, while the GP methods take a context. Each shape becomes
 * coverage values from 0 to 255, passed to Target::Blend, which mixes the colour from
 * SetRGBComponents into one pixel. m_hDC is shared: DIB and every GP call replace it, and
 * Array2Pic and FloodFill use whichever was set last.
 */
#include "LineGS.h"

#include "core/Error.h"
#include "gdi/Gdi.h"

#include <QApplication>
#include <QDebug>
#include <QImage>
#include <QMessageBox>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr float QuarterTurn = 1.570796f;

int RoundByte(double v)
{
    // Rounds to nearest in the current rounding mode, then clamps to a coverage byte; e.g. 133.875
    // gives 134.
    return std::clamp(int(std::nearbyint(v)), 0, 255);
}

float Nudge(float v)
{
    // A whole coordinate would put all of a point on one pixel row or column.
    return v == std::floor(v) ? v + 0.001f : v;
}

void Check16(long v)
{
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        throw kel::Error(6, QStringLiteral("LineGS"), QStringLiteral("Overflow"));
}

// The picture a pixel array is read from and written back to: the bitmap, or, for a
// handle the drawing layer does not know as a bitmap, what the context draws on.
QImage *SourceImage(LineGS::Hdc hdc, LineGS::Handle bitmap)
{
    if (QImage *image = gdi::BitmapImage(bitmap))
        return image;
    return gdi::DCImage(hdc);
}

} // namespace

// Where one drawing call puts its pixels: a device context or the pixel array.
struct LineGS::Target {
    LineGS &self;
    Hdc hdc;        // 0 for the pixel array
    void Blend(int x, int y, int a)
    {
        if (hdc)
            self.BlendPixelDC(hdc, x, y, a);
        else
            self.BlendPixelDIB(x, y, a);
    }
};

LineGS::LineGS(QObject *parent) : QObject(parent) {}

void LineGS::DIB(Hdc hdc, Handle bitmap, int W1, int H1)
{
    // The byte size W1*H1*4 must fit a signed 32-bit int; e.g. 30000 by 20000 needs 2.4e9 bytes
    // and is refused.
    if (W1 < 1 || H1 < 1 || std::int64_t(W1) * H1 * 4 > std::numeric_limits<std::int32_t>::max())
        throw kel::Error(kel::Error::InvalidPropertyValue, QStringLiteral("LineGS"),
                         QStringLiteral("Invalid procedure call or argument"));
    const QImage *image = SourceImage(hdc, bitmap);
    if (!image || image->isNull())
        throw kel::Error(5, QStringLiteral("LineGS"), QStringLiteral("Invalid procedure call or argument"));
    // The array never reaches past the bitmap it copies.
    const int w = std::min(W1, image->width()), h = std::min(H1, image->height());
    // RGB32 and ARGB32 rows are copied as they are, alpha byte included; any other format goes
    // through a converted copy first, and the array is packed with a stride of w pixels.
    const QImage rows = image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32
                            ? *image
                            : image->convertToFormat(QImage::Format_RGB32);
    m_Pixels.assign(std::size_t(w) * std::size_t(h), 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(&m_Pixels[std::size_t(y) * std::size_t(w)], rows.constScanLine(y), std::size_t(w) * 4);
    m_hDC = hdc;
    m_hBitmap = bitmap;
    m_Width = w;
    m_Height = h;
    m_HaveDIB = true;
}

void LineGS::Array2Pic()
{
    if (!m_HaveDIB)
        return;
    // Cleared first, so the array is written back at most once, and a new DIB call is needed
    // before the array can be drawn into again.
    m_HaveDIB = false;
    QImage *image = SourceImage(m_hDC, m_hBitmap);
    if (!image)
        return;
    const QImage array(reinterpret_cast<const uchar *>(m_Pixels.data()), m_Width, m_Height, m_Width * 4,
                       QImage::Format_RGB32);
    if (gdi::DCImage(m_hDC) == image) {
        // Through the context, so that a window showing it repaints.
        gdi::DrawImage(m_hDC, 0, 0, m_Width, m_Height, array);
        return;
    }
    const int w = std::min(m_Width, image->width()), h = std::min(m_Height, image->height());
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image->setPixel(x, y, array.pixel(x, y));
        return;
    }
    for (int y = 0; y < h; ++y) {
        auto *dst = reinterpret_cast<std::uint32_t *>(image->scanLine(y));
        for (int x = 0; x < w; ++x)
            dst[x] = (dst[x] & 0xFF000000u) | (m_Pixels[std::size_t(y) * std::size_t(m_Width) + std::size_t(x)] & 0xFFFFFFu);
    }
}

void LineGS::SetRGBComponents(Colour Color)
{
    Colour c = Color;
    if ((c & 0xFF000000u) == 0x80000000u)
        c = gdi::FromQColor(gdi::ToQColor(c)) & 0xFFFFFFu;   // a system colour's current value
    else if (c & 0xFF000000u)
        c = 0;                                               // not a colour: black
    m_Colour = c;
    if (c != 0) {
        // The colour is laid out as 0x00BBGGRR: 0x0000FF80 gives red 128, green 255 and blue 0.
        m_Red = int(c & 255);
        m_Green = int((c / 256) & 255);
        m_Blue = int(c / 65536);
    } else {
        m_Red = m_Green = m_Blue = 0;
    }
}

float LineGS::AngleStep(int thickness, int radiusX, int radiusY)
{
    // The step in radians shrinks as the larger radius grows, so points stay about one fixed arc
    // length apart; the Thick step is half the Thin one. E.g. Thin at radius 100 gives 0.0106814.
    // When both radii are 0 the base step is kept.
    const float base = thickness == Thick ? 0.5340707f : 1.0681413f;
    const std::int64_t r = std::abs(std::int64_t(std::max(radiusX, radiusY)));
    return r == 0 ? base : base / float(r);
}

void LineGS::BlendPixelDIB(int x, int y, int a)
{
    if (x < 0 || x >= m_Width || y < 0 || y >= m_Height)
        return;
    std::uint32_t &p = m_Pixels[std::size_t(y) * std::size_t(m_Width) + std::size_t(x)];
    int b = int(p & 255), g = int((p >> 8) & 255), r = int((p >> 16) & 255);
    // Coverage above 252 counts as solid and copies the colour exactly. Below that, the mix
    // divides by 256, so coverage 128 of red 255 over 0 gives 127.
    if (a > 252) {
        b = m_Blue, g = m_Green, r = m_Red;
    } else {
        r = (a * m_Red + r * (255 - a)) / 256;
        g = (a * m_Green + g * (255 - a)) / 256;
        b = (a * m_Blue + b * (255 - a)) / 256;
    }
    p = (p & 0xFF000000u) | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

void LineGS::BlendPixelDC(Hdc hdc, int x, int y, int a)
{
    if (a > 252) {
        gdi::SetPixel(hdc, x, y, m_Colour);
        return;
    }
    const gdi::ColorRef c = gdi::GetPixel(hdc, x, y);
    const int r = int(c & 255), g = int((c >> 8) & 255), b = int((c >> 16) & 255);
    gdi::SetPixel(hdc, x, y,
                  gdi::Rgb((a * m_Red + r * (255 - a)) / 256, (a * m_Green + g * (255 - a)) / 256,
                           (a * m_Blue + b * (255 - a)) / 256));
}

void LineGS::Splat(Target &t, float pxIn, float pyIn)
{
    // Pixel centres sit at .5, so the point is shifted half a pixel before its weights are found.
    const double px = double(pxIn) - 0.5, py = double(pyIn) - 0.5;
    const double ix = std::nearbyint(px), iy = std::nearbyint(py), iy2 = std::nearbyint(py + 1);
    const double cx = 255 * (ix + 0.5 - px), cx2 = 255 - cx;
    // The coverage is split over columns ix and ix+1 and rows iy and iy2. E.g. (5.25, 10.3) gives
    // px 4.75, ix 5, cx 191.25 and cx2 63.75, then py 9.8, iy 10, iy2 11, wy 0.7 and wy2 0.3.
    // Pixels (5,10), (6,10), (5,11) and (6,11) then get 134, 45, 57 and 19.
    const double wy = iy + 0.5 - py, wy2 = (py + 1) - iy2 + 0.5;
    if (std::abs(ix) > 1e9 || std::abs(iy) > 1e9 || std::abs(iy2) > 1e9)
        return;
    const int x = int(ix), y = int(iy), y2 = int(iy2);
    t.Blend(x, y, RoundByte(cx * wy));
    t.Blend(x + 1, y, RoundByte(cx2 * wy));
    t.Blend(x, y2, RoundByte(wy2 * cx));
    t.Blend(x + 1, y2, RoundByte(wy2 * cx2));
}

void LineGS::Ellipse(Target &t, int X1, int Y1, int RadiusX, int RadiusY, int Thickness)
{
    // One quarter, from angle 0 to a quarter turn, is traced and mirrored into all four quadrants
    // about (X1, Y1). For Thin at radius 100, steps is 147 + 2, but the angle passes the quarter
    // turn after 148 points.
    const float s = AngleStep(Thickness, RadiusX, RadiusY);
    // Bounded even for radii so large that a step no longer moves the angle.
    const long steps = std::lround(std::min(1e7f, QuarterTurn / s)) + 2;
    float a = 0;
    for (long i = 0; i < steps && a <= QuarterTurn; ++i, a += s) {
        const float x = Nudge(float(RadiusX) * std::cos(a)), y = Nudge(float(RadiusY) * std::sin(a));
        Splat(t, float(X1) + x, float(Y1) - y);
        Splat(t, float(X1) + x, float(Y1) + y);
        Splat(t, float(X1) - x, float(Y1) + y);
        Splat(t, float(X1) - x, float(Y1) - y);
    }
}

void LineGS::Arc(Target &t, bool clockwiseFromTop, int X1, int Y1, int RadiusX, int RadiusY,
                 float StartAngle, float StopAngle, int Thickness)
{
    const float s = AngleStep(Thickness, RadiusX, RadiusY);
    // A start above the stop wraps through zero: 350 to 10 becomes 350 to 370 degrees.
    if (StartAngle > StopAngle)
        StopAngle += 360;
    const float start = StartAngle * 0.017453289f, stop = StopAngle * 0.017453289f;
    // Bounded even for angles so large that a step no longer moves them.
    const long steps = std::lround(std::min(1e7f, (stop - start) / s)) + 2;
    float a = start;
    for (long i = 0; i < steps && a <= stop; ++i, a += s) {
        const float x = Nudge(float(RadiusX) * std::cos(a - QuarterTurn));
        // With clockwiseFromTop, angle 0 points straight up; otherwise it points straight down. In
        // both cases 90 points right. ArcGP passes true and ArcDIB false, so the same angles land
        // mirrored top to bottom.
        const float y = Nudge(float(RadiusY) * (clockwiseFromTop ? std::sin(a - QuarterTurn) : std::sin(a + QuarterTurn)));
        Splat(t, float(X1) + x, float(Y1) + y);
    }
}

void LineGS::Line(Target &t, int X1, int Y1, int X2, int Y2)
{
    for (int v : {X1, Y1, X2, Y2})
        Check16(v);
    int dx = X2 - X1, dy = Y2 - Y1, sx = 1, sy = 1;
    if (dx < 0)
        sx = -1, dx = -dx;
    if (dy < 0)
        sy = -1, dy = -dy;
    if (dx == 0 && dy == 0)
        return;
    // The end caps touch one pixel beyond each end, so those coordinates are checked as well; a
    // zero-length line has returned before this point.
    for (long v : {long(X1) - sx, long(Y1) - sy, long(X2) + sx, long(Y2) + sy})
        Check16(v);
    if (dy < dx) {
        // Each end gets a diagonal cap of coverage dy*85/dx (0 to 85) and a half-covered pixel
        // straight beyond it.
        const int e = dy * 85 / dx;
        t.Blend(X1 - sx, Y1 - sy, e);
        t.Blend(X1 - sx, Y1, 127);
        t.Blend(X2 + sx, Y2 + sy, e);
        t.Blend(X2 + sx, Y2, 127);
        int x = X1, y = Y1, err = dx / 2;
        for (int i = 0; i <= dx; ++i) {
            t.Blend(x, y, 255);
            // g follows the error term: the side the line drifts toward gets g and the other side
            // 255-g. For (0,0)-(4,0), err stays 2, so each pixel gets 128 above and 127 below, a
            // soft stroke three pixels wide.
            const int g = err * 255 / dx;
            t.Blend(x, y - sy, 255 - g);
            t.Blend(x, y + sy, g);
            err += dy;
            if (err >= dx)
                err -= dx, y += sy;
            x += sx;
        }
    } else {
        const int e = dx * 85 / dy;
        t.Blend(X1 - sx, Y1 - sy, e);
        t.Blend(X1, Y1 - sy, 127);
        t.Blend(X2 + sx, Y2 + sy, e);
        t.Blend(X2, Y2 + sy, 127);
        int x = X1, y = Y1, err = dy / 2;
        for (int i = 0; i <= dy; ++i) {
            t.Blend(x, y, 255);
            const int g = err * 255 / dy;
            t.Blend(x - sx, y, 255 - g);
            t.Blend(x + sx, y, g);
            err += dx;
            if (err >= dy)
                err -= dy, x += sx;
            y += sy;
        }
    }
}

bool LineGS::HaveArray(const char *method) const
{
    if (m_HaveDIB)
        return true;
    // A plain box, and the caller goes on: the misuse costs only this shape.
    const QString text = QStringLiteral("You must create a DIB array\nbefore calling %1.").arg(QLatin1String(method));
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QMessageBox(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok).exec();
    else
        qWarning().noquote() << text;
    return false;
}

void LineGS::CircleGP(Hdc hdc, int X1, int Y1, int RadiusX, int RadiusY, Colour Color, int Thickness)
{
    // This replaces m_hDC, which a later FloodFill or Array2Pic then uses.
    m_hDC = hdc;
    SetRGBComponents(Color);
    Target t{*this, hdc};
    Ellipse(t, X1, Y1, RadiusX, RadiusY, Thickness);
}

void LineGS::ArcGP(Hdc hdc, int X1, int Y1, int RadiusX, int RadiusY, float StartAngle, float StopAngle,
                   Colour Color, int Thickness)
{
    m_hDC = hdc;
    SetRGBComponents(Color);
    Target t{*this, hdc};
    Arc(t, true, X1, Y1, RadiusX, RadiusY, StartAngle, StopAngle, Thickness);
}

void LineGS::LineGP(Hdc hdc, int X1, int Y1, int X2, int Y2, Colour Color)
{
    m_hDC = hdc;
    SetRGBComponents(Color);
    Target t{*this, hdc};
    Line(t, X1, Y1, X2, Y2);
}

void LineGS::CircleDIB(int X1, int Y1, int RadiusX, int RadiusY, Colour Color, int Thickness, bool Fill)
{
    if (!HaveArray("CircleDIB"))
        return;
    SetRGBComponents(Color);
    Target t{*this, 0};
    Ellipse(t, X1, Y1, RadiusX, RadiusY, Thickness);
    if (Fill)
        FloodFill(X1, Y1, Color);
}

void LineGS::ArcDIB(int X1, int Y1, int RadiusX, int RadiusY, float StartAngle, float StopAngle, Colour Color,
                    int Thickness)
{
    if (!HaveArray("ArcDIB"))
        return;
    SetRGBComponents(Color);
    Target t{*this, 0};
    Arc(t, false, X1, Y1, RadiusX, RadiusY, StartAngle, StopAngle, Thickness);
}

void LineGS::LineDIB(int X1, int Y1, int X2, int Y2, Colour Color)
{
    if (!HaveArray("LineDIB"))
        return;
    SetRGBComponents(Color);
    Target t{*this, 0};
    Line(t, X1, Y1, X2, Y2);
}

void LineGS::FloodFill(int x, int y, Colour border)
{
    // On the device context, not the array: every pixel reachable from (x, y) without
    // crossing the border colour takes the colour of the context's brush.
    QImage *image = gdi::DCImage(m_hDC);
    if (!image || x < 0 || y < 0 || x >= image->width() || y >= image->height())
        return;
    const gdi::ColorRef stop = border & 0xFFFFFFu;
    const gdi::ColorRef fill = gdi::FromQColor(gdi::ToQColor(gdi::GetDCBrushColor(m_hDC)));
    QImage copy = image->convertToFormat(QImage::Format_RGB32);
    auto at = [&](int px, int py) -> std::uint32_t & {
        return reinterpret_cast<std::uint32_t *>(copy.scanLine(py))[px];
    };
    const std::uint32_t fillPixel = gdi::ToPixel(fill);
    std::vector<QPoint> stack{{x, y}};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        if (p.x() < 0 || p.y() < 0 || p.x() >= copy.width() || p.y() >= copy.height())
            continue;
        std::uint32_t &c = at(p.x(), p.y());
        // A pixel that already has the fill colour stops the spread too, so each pixel spreads at
        // most once, and an area of that colour acts as a wall.
        if (gdi::FromPixel(c) == stop || c == fillPixel)
            continue;
        c = fillPixel;
        stack.push_back({p.x() + 1, p.y()});
        stack.push_back({p.x() - 1, p.y()});
        stack.push_back({p.x(), p.y() + 1});
        stack.push_back({p.x(), p.y() - 1});
    }
    gdi::DrawImage(m_hDC, 0, 0, copy.width(), copy.height(), copy);
}
