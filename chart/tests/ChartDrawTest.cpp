// Drawing the chart into a picture: where lines, gaps, symbols and key cells land.
#include "ChartModel.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <functional>
#include <random>
#include <tuple>

using namespace plessa;

namespace {

constexpr OleColor Red = 0x0000FF, Blue = 0xFF0000;

// A 500 by 300 chart whose plot runs from (50, 40) to (450, 240): X 1..3 and Y 0..40,
// so one X unit is 200 pixels and one Y unit 5 pixels.
struct DrawFixture : ::testing::Test {
    ChartModel m;
    QImage image = MakeSurface(QSize(500, 300));

    DrawFixture()
    {
        m.f.Xmin = 1;
        m.f.Xmax = 3;
        m.f.Ymin = 0;
        m.f.Ymax = 40;
        m.f.LeftMargin = 50;
        m.f.RightMargin = 50;
        m.f.TopMargin = 40;
        m.f.BottomMargin = 60;
        m.f.PlotBackColour = 0xFFFFFF;
        m.f.AxisColour = 0;
        m.f.XGridSpacing = 1;
        m.f.YGridSpacing = 10;
    }
    std::shared_ptr<CTimeSeries> Series(const QString &title, OleColor colour, int symbol,
                                        std::vector<double> x, std::vector<double> y)
    {
        auto s = m.AddTimeSeries(title);
        s->SetData(x, y, 1);
        s->SetLineColour(colour);
        s->SetLineThickness(2);
        s->SetSymbol(symbol);
        s->SetShowSymbol(symbol != 0);
        s->SetSymbolSize(5);
        return s;
    }
    static int X(double v) { return int(50 + (v - 1) * 200); }
    static int Y(double v) { return int(240 - v * 5); }
    QColor At(int x, int y) const { return image.pixelColor(x, y); }
};

bool IsColour(QColor c, OleColor want)
{
    const QColor w = ToQColor(want);
    return std::abs(c.red() - w.red()) < 40 && std::abs(c.green() - w.green()) < 40 &&
           std::abs(c.blue() - w.blue()) < 40;
}

} // namespace

TEST_F(DrawFixture, MissingValueIsBridgedWithoutSymbol)
{
    Series("a", Red, 3, {1, 2, 3}, {10, Missing, 30});
    m.Draw(image);
    EXPECT_EQ(m.PlotRight(), 450);
    EXPECT_EQ(m.PlotBottom(), 240);
    // Squares at the two present points.
    EXPECT_TRUE(IsColour(At(X(1) + 4, Y(10) - 4), Red));
    EXPECT_TRUE(IsColour(At(X(3) - 4, Y(30) + 4), Red));
    // One straight segment through the middle, where no symbol stands.
    EXPECT_TRUE(IsColour(At(X(2), Y(20)), Red));
    EXPECT_TRUE(IsColour(At(X(2), Y(20) - 5), 0xFFFFFF));
    EXPECT_TRUE(IsColour(At(X(2), Y(20) + 5), 0xFFFFFF));
}

TEST_F(DrawFixture, PointsOutsideTheXViewAreSkipped)
{
    m.f.Xmin = 2;
    m.f.Xmax = 5;   // 400 pixels over 3 units
    Series("a", Blue, 4, {1, 2, 3, 4, 5, 6}, {25, 25, 25, 25, 25, 25});
    m.Draw(image);
    const int y = Y(25);
    EXPECT_TRUE(IsColour(At(52, y), Blue));      // the circle at x = 2 on the Y axis
    EXPECT_TRUE(IsColour(At(250, y), Blue));     // the line between 2 and 5
    EXPECT_TRUE(IsColour(At(40, y), 0xF0F0F0));  // left margin: back colour
    EXPECT_TRUE(IsColour(At(470, y), 0xF0F0F0)); // right margin: nothing past x = 5
}

TEST_F(DrawFixture, ValueAboveTheRangeFallsInTheTopMargin)
{
    Series("a", Red, 3, {1, 2, 3}, {10, 45, 10});
    m.Draw(image);
    EXPECT_TRUE(IsColour(At(X(2), Y(45)), Red));
    EXPECT_LT(Y(45), 40);
}

TEST_F(DrawFixture, HiddenSeriesKeepsAWhiteKeyCellAndNoLine)
{
    m.f.ShowKey = true;
    auto a = Series("a", Red, 0, {1, 2, 3}, {10, 10, 10});
    auto b = Series("b", Blue, 0, {1, 2, 3}, {30, 30, 30});
    b->SetShown(false);
    m.Draw(image);
    EXPECT_EQ(a->KeyRect(), QRect(QPoint(50, 10), QPoint(245, 30)));
    EXPECT_EQ(b->KeyRect(), QRect(QPoint(250, 10), QPoint(445, 30)));
    EXPECT_TRUE(IsColour(At(240, 26), 0x00FFFF));   // yellow: shown
    EXPECT_TRUE(IsColour(At(440, 26), 0xFFFFFF));   // white: hidden
    EXPECT_TRUE(IsColour(At(X(2), Y(10)), Red));
    EXPECT_TRUE(IsColour(At(X(2), Y(30)), 0xFFFFFF));
}

// The pen is as wide as the series asks and a symbol as large, past any stamp's size; a pen
// wider than 16 bits ends the series and the key for this drawing.
TEST_F(DrawFixture, ThicknessAndSymbolSizeAreTakenAsGiven)
{
    m.f.ShowKey = true;
    auto a = Series("a", Red, 0, {1, 2, 3}, {20, 20, 20});
    a->SetLineThickness(100);
    m.Draw(image);
    EXPECT_TRUE(IsColour(At(X(2), Y(20) - 48), Red));     // 100 px band, not 64
    EXPECT_TRUE(IsColour(At(X(2), Y(20) + 48), Red));
    EXPECT_FALSE(IsColour(At(X(2), Y(20) - 53), Red));

    a->SetLineThickness(1);
    a->SetSymbol(3); // a filled square 2 x 90 wide
    a->SetShowSymbol(true);
    a->SetSymbolSize(90);
    m.Draw(image);
    EXPECT_TRUE(IsColour(At(X(2) + 85, Y(20) + 85), Red));
    EXPECT_TRUE(IsColour(At(X(1) - 45, Y(20) - 85), Red));
    EXPECT_FALSE(IsColour(At(X(2) + 95, Y(20) + 95), Red));

    a->SetShowSymbol(false);
    a->SetLineThickness(32768);
    m.Draw(image);
    EXPECT_TRUE(IsColour(At(X(2), Y(20)), 0xFFFFFF));     // no series
    EXPECT_FALSE(IsColour(At(240, 26), 0x00FFFF));        // no key cell
}

// A negative symbol size is taken as given: the corners it names are the other way round,
// so a box or a cross is as large as for the size without its sign, and a triangle turns
// over; in the key as at the points.
TEST_F(DrawFixture, ANegativeSymbolSizeTurnsTheSymbolOver)
{
    const struct {
        int symbol, same;   // the symbol of size 5 that size -5 draws
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}, {6, 5}};
    m.f.ShowKey = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.symbol);
        ChartModel turned, plain;
        turned.f = plain.f = m.f;
        for (auto [model, symbol, size] :
             {std::tuple{&turned, c.symbol, -5}, std::tuple{&plain, c.same, 5}}) {
            auto s = model->AddTimeSeries("a");
            s->SetData({1, 2, 3}, {10, 30, 20}, 1);
            s->SetLineColour(Red);
            s->SetSymbol(symbol);
            s->SetShowSymbol(true);
            s->SetSymbolSize(size);
        }
        QImage expected = MakeSurface(image.size());
        turned.Draw(image);
        plain.Draw(expected);
        // The triangles' outlines run the other way round: a level of a colour apart at most.
        int worst = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor a = image.pixelColor(x, y), b = expected.pixelColor(x, y);
                worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                  std::abs(a.blue() - b.blue())});
            }
        EXPECT_LE(worst, c.symbol == c.same ? 0 : 1);
    }
}

// A series whose Y array is shorter than its X array is drawn up to its last Y value, and
// ends the drawing of the series there: the series after it and the key are left out, and
// no key cell is placed. An X array shorter than the Y array only ends that series' points.
TEST_F(DrawFixture, AShortYArrayEndsTheSeriesAndTheKey)
{
    m.f.ShowKey = true;
    auto a = Series("a", Red, 0, {1, 2, 3}, {10, 10, 10});
    auto b = Series("b", Blue, 0, {1, 2, 3}, {20, 30});
    auto c = Series("c", 0x00FF00, 0, {1, 2, 3}, {35, 35, 35});
    m.Draw(image);
    EXPECT_TRUE(IsColour(At(X(2.5), Y(10)), Red));
    EXPECT_TRUE(IsColour(At(X(1.5), Y(25)), Blue));     // b's first segment
    EXPECT_TRUE(IsColour(At(X(2.5), Y(35)), 0xFFFFFF));  // no c
    EXPECT_TRUE(IsColour(At(240, 26), 0xF0F0F0));        // no key
    for (const auto &s : {a, b, c})
        EXPECT_EQ(s->KeyRect(), QRect(QPoint(0, 0), QPoint(0, 0)));
    // Drawn again unchanged, and drawn ahead a piece at a time: the same picture, no cells.
    const QImage first = image.copy();
    m.Draw(image);
    EXPECT_EQ(image, first);
    EXPECT_EQ(a->KeyRect(), QRect(QPoint(0, 0), QPoint(0, 0)));
    ChartModel ahead;
    ahead.f = m.f;
    for (int i = 0; i < m.SeriesCount(); ++i) {
        auto s = ahead.AddTimeSeries(m.Series(i)->Title());
        s->SetData(m.Series(i)->XValues(), m.Series(i)->YValues(), 1);
        s->SetLineColour(m.Series(i)->LineColour());
        s->SetLineThickness(2);
    }
    while (!ahead.DrawAhead(image)) {
    }
    QImage shown = MakeSurface(image.size());
    ahead.Draw(shown);
    EXPECT_EQ(shown, first);
    EXPECT_EQ(ahead.Series(0)->KeyRect(), QRect(QPoint(0, 0), QPoint(0, 0)));

    // X shorter than Y: b stops at X's end, c and the key are drawn.
    b->SetData({1, 2}, {20, 30, 40}, 1);
    m.Draw(image);
    EXPECT_TRUE(IsColour(At(X(1.5), Y(25)), Blue));
    EXPECT_TRUE(IsColour(At(X(2.5), Y(35)), 0x00FF00));
    EXPECT_TRUE(IsColour(At(140, 26), 0x00FFFF));
    EXPECT_EQ(c->KeyRect().left(), 317);
}

// Each Y label's line stands at the top of its box, a pixel above the half line height
// over its grid line, whatever the font's height.
TEST_F(DrawFixture, YLabelsStandAtTheTopOfTheirBox)
{
    for (const double points : {8.0, 9.0, 10.0, 11.0, 14.0}) {
        SCOPED_TRACE(points);
        m.f.YAxisFont.setPointSizeF(points);
        m.Draw(image);
        const double h = QFontMetrics(m.f.YAxisFont, &image).height();
        std::vector<int> tops;
        for (const DrawnText &t : m.Texts())
            if (t.kind == DrawnText::YLabel)
                tops.push_back(t.box.top());
        std::vector<int> want;
        for (const double py : {240, 190, 140, 90, 40})
            want.push_back(int(std::nearbyint(py - h / 2 - 1)));
        EXPECT_EQ(tops, want) << "line height " << h;
    }
}

TEST_F(DrawFixture, DegenerateAxesDrawWhatTheyCan)
{
    struct Case { double xmin, xmax, ymin, ymax, xstep, ystep; };
    const Case cases[] = {
        {1, 3, 0, 40, 0, 0},        // no spacing
        {1, 3, 0, 40, -1, -5},      // spacing pointing away
        {1, 3, 0, 40, 1e-30, 1e-30},
        {2, 2, 0, 40, 1, 10},       // no X spread
        {1, 3, 7, 7, 1, 10},        // no Y spread
        {1e36, -1e36, 0, 40, 1, 10},
    };
    m.f.ShowKey = true;
    Series("a", Red, 4, {1, 2, 3}, {10, 20, 30});
    for (const Case &c : cases) {
        m.f.Xmin = c.xmin, m.f.Xmax = c.xmax, m.f.Ymin = c.ymin, m.f.Ymax = c.ymax;
        m.f.XGridSpacing = c.xstep, m.f.YGridSpacing = c.ystep;
        m.Draw(image);
        // The key is drawn whatever the axes hold.
        EXPECT_TRUE(IsColour(At(400, 26), 0x00FFFF)) << c.xmin << " " << c.xstep;
    }
}

TEST_F(DrawFixture, MarginsFromTheLabelRoomHoldEveryLabel)
{
    struct Case { double points; bool down; };
    const Case cases[] = {{8.25, true}, {8.25, false}, {14, true}, {14, false}};
    m.f.XAxisTextFormat = "dd-mmm-yy";
    m.f.AutoscaleY = true;
    m.f.YGridSpacing = 5000;
    Series("a", Red, 4, {46030, 46100, 46200}, {900, 5000, 12000});   // Y labels 0 to "15000"
    const QStringList longest = {"28-May-28", "08-Aug-88"};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << (c.down ? " down" : " across"));
        m.f.XAxisFont.setPointSizeF(c.points);
        m.f.XAxisFont.setBold(true);
        m.f.YAxisFont = m.f.XAxisFont;
        m.f.XAxisVerticalText = c.down;
        m.f.Xmin = 46030;
        m.f.Xmax = 46200;
        m.f.XGridSpacing = 85;
        const LabelRoom room = m.RoomForLabels(longest);
        m.f.LeftMargin = float(std::ceil(room.left));
        m.f.RightMargin = float(std::ceil(room.right));
        m.f.BottomMargin = float(std::ceil(room.bottom));
        m.Draw(image);
        const QRect plot(QPoint(int(m.f.LeftMargin) - 3, int(m.f.TopMargin)),
                         QPoint(int(m.PlotRight()), int(m.PlotBottom()) + 3));
        ASSERT_EQ(m.Texts().size(), 7u);   // four Y labels, three X labels
        for (const DrawnText &t : m.Texts()) {
            EXPECT_TRUE(image.rect().contains(t.box)) << t.text.toStdString();
            EXPECT_FALSE(t.box.intersects(plot)) << t.text.toStdString();
        }
    }
}

// A Draw with the same fields, series and surface gives the last picture again; any change
// in between draws the new chart, exactly as a model that never drew before would.
TEST_F(DrawFixture, ADrawAfterAChangeShowsTheChange)
{
    m.f.ShowKey = true;
    auto a = Series("a", Red, 3, {1, 2, 3}, {10, 20, 30});
    m.Draw(image);
    const QImage first = image.copy();

    struct Step { const char *what; std::function<void(ChartModel &)> change; };
    const Step steps[] = {
        {"nothing", [](ChartModel &) {}},
        {"data", [](ChartModel &c) { c.Series(0)->SetData({1, 2, 3}, {30, 5, 12}, 1); }},
        {"Y range", [](ChartModel &c) { c.f.Ymax = 80; }},
        {"X range", [](ChartModel &c) { c.f.Xmin = 2; }},
        {"colour", [](ChartModel &c) { c.Series(0)->SetLineColour(Blue); }},
        {"symbol", [](ChartModel &c) { c.Series(0)->SetSymbol(4); }},
        {"shown", [](ChartModel &c) { c.Series(0)->SetShown(false); }},
        {"a new series", [](ChartModel &c) { c.AddTimeSeries("b")->SetData({1, 3}, {5, 35}, 1); }},
    };
    for (const Step &step : steps) {
        step.change(m);
        m.Draw(image);
        // The same chart from scratch.
        ChartModel fresh;
        fresh.f = m.f;
        for (int i = 0; i < m.SeriesCount(); ++i) {
            const CTimeSeries &s = *m.Series(i);
            auto t = fresh.AddTimeSeries(s.Title());
            t->SetData(s.XValues(), s.YValues(), s.LowerBound());
            t->SetLineColour(s.LineColour());
            t->SetLineThickness(s.LineThickness());
            t->SetShowSymbol(s.ShowSymbol());
            t->SetSymbolSize(s.SymbolSize());
            t->SetSymbol(s.Symbol());
            t->SetShown(s.Shown());
            const QRect cell = s.KeyRect();
            t->SetRect(cell.left(), cell.top(), cell.right(), cell.bottom());
        }
        QImage expected = MakeSurface(image.size());
        fresh.Draw(expected);
        EXPECT_EQ(image, expected) << step.what;
        EXPECT_EQ(image == first, std::string(step.what) == "nothing") << step.what;
        ASSERT_EQ(m.Texts().size(), fresh.Texts().size()) << step.what;
        for (std::size_t i = 0; i < m.Texts().size(); ++i)
            EXPECT_EQ(m.Texts()[i].box, fresh.Texts()[i].box) << step.what;
    }

    // Key cells are placed by every Draw, one that draws nothing new too.
    const QRect cell = m.Series(0)->KeyRect();
    m.Series(0)->SetRect(0, 0, 0, 0);
    m.Draw(image);
    EXPECT_EQ(m.Series(0)->KeyRect(), cell);
}

namespace {

// The series of a chart drawn the plain way, with the painter alone, over a picture that
// holds the rest of the chart: each series' segments (one per change of pixel column, and
// a column's span) stroked in one call, then its symbol at every point (once where a point
// repeats the one before): painted once and laid with drawImage, or painted at each point
// where it reaches more than 64 pixels out. Nothing is left out for being covered later.
// What the chart draws must match it pixel for pixel.
void PaintSymbol(QPainter &p, int symbol, double c, double cy, int size)
{
    switch (symbol) {
    case 1:
        p.drawLine(QPointF(c - size, cy - size), QPointF(c + size, cy + size));
        p.drawLine(QPointF(c - size, cy + size), QPointF(c + size, cy - size));
        break;
    case 2:
        p.drawLine(QPointF(c - size, cy), QPointF(c + size, cy));
        p.drawLine(QPointF(c, cy - size), QPointF(c, cy + size));
        break;
    case 3: p.drawRect(QRectF(c - size, cy - size, 2.0 * size, 2.0 * size)); break;
    case 4: p.drawEllipse(QRectF(c - size, cy - size, 2.0 * size, 2.0 * size)); break;
    default: ADD_FAILURE() << "no plain symbol " << symbol;
    }
}

void PaintSeriesPlainly(const ChartModel &m, QImage &image)
{
    const double L = m.f.LeftMargin, T = m.f.TopMargin, B = m.PlotBottom();
    const double sx = (m.PlotRight() - L) / (m.f.Xmax - m.f.Xmin), sy = (B - T) / (m.f.Ymax - m.f.Ymin);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int k = 0; k < m.SeriesCount(); ++k) {
        const CTimeSeries &s = *m.Series(k);
        QList<QPoint> points;
        for (std::size_t i = 0; i < s.YValues().size(); ++i) {
            const double xv = m.f.EvenSpread ? double(s.LowerBound() + int(i)) : s.XValues()[i];
            if (s.YValues()[i] <= MissingLimit || xv < m.f.Xmin || xv > m.f.Xmax)
                continue;
            points.append(QPoint(int(std::nearbyint(sx * (xv - m.f.Xmin) + L)),
                                 int(std::nearbyint(B - sy * (s.YValues()[i] - m.f.Ymin)))));
        }
        QList<QLineF> segments;
        for (qsizetype i = 0; i < points.size();) {
            qsizetype j = i;
            int lo = points[i].y(), hi = lo;
            while (j + 1 < points.size() && points[j + 1].x() == points[i].x()) {
                ++j;
                lo = std::min(lo, points[j].y());
                hi = std::max(hi, points[j].y());
            }
            if (i > 0)
                segments.append(QLineF(points[i - 1], points[i]));
            if (lo != hi)
                segments.append(QLineF(points[i].x(), lo, points[i].x(), hi));
            i = j + 1;
        }
        const QColor colour = ToQColor(s.LineColour());
        const QPen pen(colour, s.LineThickness(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        p.setPen(pen);
        p.drawLines(segments);
        if (!s.ShowSymbol())
            continue;
        const int size = s.SymbolSize(), half = size + s.LineThickness() + 2;
        QImage stamp(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
        const bool big = size + s.LineThickness() > 64;
        if (!big) {
            stamp.fill(Qt::transparent);
            QPainter sp(&stamp);
            sp.setRenderHint(QPainter::Antialiasing, true);
            sp.setPen(pen);
            sp.setBrush(colour);
            PaintSymbol(sp, s.Symbol(), half, half, size);
        }
        p.setBrush(colour);
        for (qsizetype i = 0; i < points.size(); ++i) {
            if (i > 0 && points[i] == points[i - 1])   // one symbol on a point drawn twice in a row
                continue;
            if (big)
                PaintSymbol(p, s.Symbol(), points[i].x(), points[i].y(), size);
            else
                p.drawImage(points[i] - QPoint(half, half), stamp);
        }
    }
}

} // namespace

// Ten and twenty years of daily points at the progress page's width (five or ten points to
// a pixel column, values all over the range, some missing), lines of each width the page
// may use and symbols over them: the chart's picture is the plain painter's, pixel for
// pixel, though it leaves out whatever a later series covers.
TEST(ChartPixels, DenseSeriesMatchThePlainPainterExactly)
{
    struct Case {
        int days, thickness, symbolSize;
        QSize size;
    };
    const Case cases[] = {
        {3650, 1, 3, {714, 597}}, {3650, 2, 3, {714, 597}}, {3650, 3, 3, {714, 597}},
        {3650, 4, 3, {714, 597}}, {7300, 1, 3, {714, 597}}, {7300, 2, 3, {714, 597}},
        {7300, 3, 3, {714, 597}}, {7300, 4, 3, {714, 597}}, {3650, 5, 0, {500, 400}},
        {3650, 6, 6, {900, 700}}, {7300, 2, 12, {1200, 500}}, {400, 2, 3, {160, 120}},
        // Symbols too large to lay as a picture, painted at every point.
        {120, 2, 70, {714, 597}},  {60, 5, 62, {600, 450}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << " days, lines " << c.thickness << ", symbols "
                                        << c.symbolSize << ", " << c.size.width() << " x " << c.size.height());
        ChartModel m;
        m.f.Xmin = 1;
        m.f.Xmax = c.days;
        m.f.Ymin = 0;
        m.f.Ymax = 200;
        m.f.TopMargin = 40, m.f.BottomMargin = 70, m.f.LeftMargin = 30, m.f.RightMargin = 10;
        m.f.PlotBackColour = 0xFFFFFF;
        m.f.EvenSpread = true;
        std::vector<double> x(static_cast<std::size_t>(c.days), 0.0);
        const OleColor colours[] = {0x0000FF, 0xFF0000, 0x00FF00, 0x0084FF, 0xFF00FF};
        const int symbols[] = {4, 1, 3, 2, 1};
        std::mt19937 random(std::uint32_t(c.days * 7 + c.thickness));
        for (int k = 0; k < 5; ++k) {
            std::vector<double> y(static_cast<std::size_t>(c.days));
            for (int i = 0; i < c.days; ++i)
                y[std::size_t(i)] = (i * 7 + k * 13) % 17 == 0 ? Missing
                                    : k % 2 ? 20 + (i * 37 + k * 53 + i / 9) % 175
                                            : std::uniform_real_distribution<double>(-10, 210)(random);
            auto s = m.AddTimeSeries(QString("S%1").arg(k));
            s->SetData(x, y, 1);
            s->SetLineColour(colours[k]);
            s->SetLineThickness(c.thickness);
            s->SetSymbol(symbols[k]);
            s->SetSymbolSize(c.symbolSize);
            s->SetShowSymbol(k != 3 || c.symbolSize != 0);
        }
        QImage drawn = MakeSurface(c.size);
        m.Draw(drawn);

        // The same chart with its series hidden, then the series painted plainly on top.
        ChartModel bare;
        bare.f = m.f;
        QImage expected = MakeSurface(drawn.size());
        bare.Draw(expected);
        PaintSeriesPlainly(m, expected);
        int differ = 0;
        for (int row = 0; row < drawn.height(); ++row)
            for (int col = 0; col < drawn.width(); ++col)
                differ += drawn.pixel(col, row) != expected.pixel(col, row);
        EXPECT_EQ(differ, 0);
    }
}

namespace {

// A progress-like chart: `days` of daily points in five series, a key, a fitted Y range.
void Fill(ChartModel &m, int days)
{
    m.f.Xmin = 1;
    m.f.Xmax = days;
    m.f.AutoscaleY = true;
    m.f.YGridSpacing = 20;
    m.f.XGridSpacing = days / 20 + 1;
    m.f.XAxisTextFormat = "dd-mmm-yy";
    m.f.XAxisVerticalText = true;
    m.f.TopMargin = 40, m.f.BottomMargin = 70, m.f.LeftMargin = 30, m.f.RightMargin = 10;
    m.f.PlotBackColour = 0xFFFFFF;
    m.f.EvenSpread = true;
    m.f.ShowKey = true;
    std::vector<double> x(static_cast<std::size_t>(days));
    for (int i = 0; i < days; ++i)
        x[std::size_t(i)] = 45000 + i;
    for (int c = 0; c < 5; ++c) {
        std::vector<double> y(static_cast<std::size_t>(days));
        for (int i = 0; i < days; ++i)
            y[std::size_t(i)] = (i + c) % 7 == 0 ? Missing : 30 + (i * 37 + c * 53) % 150;
        auto s = m.AddTimeSeries(QString("Series %1").arg(c));
        s->SetData(x, y, 1);
        s->SetLineColour(c % 2 ? Red : Blue);
        s->SetLineThickness(2);
        s->SetSymbol(c + 1);
        s->SetShowSymbol(true);
    }
}

} // namespace

// Drawn ahead a piece at a time, the chart is the picture one Draw makes, with the same
// texts and key cells, and the Draw that shows it draws nothing.
TEST(ChartAhead, PiecesMakeTheOneDrawPicture)
{
    for (const int days : {3, 400, 3650}) {
        SCOPED_TRACE(days);
        ChartModel direct, ahead;
        Fill(direct, days);
        Fill(ahead, days);
        QImage expected = MakeSurface(QSize(600, 400));
        direct.Draw(expected);

        const QImage surface = MakeSurface(QSize(600, 400));
        EXPECT_FALSE(ahead.HasPictureFor(surface));
        int pieces = 1;
        while (!ahead.DrawAhead(surface))
            ++pieces;
        // The background a band at a time, the frame, the X axis, each series, the key.
        EXPECT_GT(pieces, 2 + ahead.SeriesCount() + 1);
        EXPECT_TRUE(ahead.HasPictureFor(surface));
        EXPECT_TRUE(ahead.Texts().empty());   // nothing is shown until Draw

        QImage shown = MakeSurface(QSize(600, 400));
        ahead.Draw(shown);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(ahead.f, direct.f);
        EXPECT_EQ(ahead.PlotRight(), direct.PlotRight());
        ASSERT_EQ(ahead.Texts().size(), direct.Texts().size());
        for (std::size_t i = 0; i < ahead.Texts().size(); ++i)
            EXPECT_EQ(ahead.Texts()[i].box, direct.Texts()[i].box);
        for (int i = 0; i < ahead.SeriesCount(); ++i)
            EXPECT_EQ(ahead.Series(i)->KeyRect(), direct.Series(i)->KeyRect());
    }
}

// A Draw while pieces are still to come goes on from them: it finishes the picture begun
// ahead (not a new one on the surface it was given), and the picture is the one Draw makes.
TEST(ChartAhead, ADrawBetweenPiecesFinishesThePictureBegunAhead)
{
    for (const int pieces : {1, 2, 4, 7}) {
        SCOPED_TRACE(pieces);
        ChartModel direct, ahead;
        Fill(direct, 400);
        Fill(ahead, 400);
        QImage expected = MakeSurface(QSize(600, 400));
        direct.Draw(expected);

        QImage shown = MakeSurface(QSize(600, 400));
        for (int i = 0; i < pieces; ++i)
            ASSERT_FALSE(ahead.DrawAhead(shown));
        const uchar *own = shown.constBits();
        ahead.Draw(shown);
        EXPECT_NE(shown.constBits(), own) << "drawn again on the given surface";
        EXPECT_EQ(shown, expected);
        EXPECT_TRUE(ahead.HasPictureFor(shown));
        ASSERT_EQ(ahead.Texts().size(), direct.Texts().size());
        for (int i = 0; i < ahead.SeriesCount(); ++i)
            EXPECT_EQ(ahead.Series(i)->KeyRect(), direct.Series(i)->KeyRect());
    }
}

// A change between pieces starts the drawing again, so the picture is the changed chart's;
// meanwhile what the last Draw showed stays, its plot edges and texts included.
TEST(ChartAhead, AChangeBetweenPiecesStartsAgainAndTheShownChartStays)
{
    ChartModel m;
    Fill(m, 60);
    QImage small = MakeSurface(QSize(400, 300));
    m.Draw(small);
    const double right = m.PlotRight();
    const auto texts = m.Texts().size();

    const QImage surface = MakeSurface(QSize(600, 400));
    EXPECT_FALSE(m.DrawAhead(surface));
    EXPECT_FALSE(m.DrawAhead(surface));
    m.Series(1)->SetData(m.Series(1)->XValues(), std::vector<double>(60, 90.0), 1);
    int pieces = 1;
    while (!m.DrawAhead(surface))
        ++pieces;
    EXPECT_GT(pieces, 2 + m.SeriesCount() + 1);
    EXPECT_EQ(m.PlotRight(), right);
    EXPECT_EQ(m.Texts().size(), texts);

    ChartModel fresh;
    Fill(fresh, 60);
    fresh.Series(1)->SetData(fresh.Series(1)->XValues(), std::vector<double>(60, 90.0), 1);
    QImage expected = MakeSurface(surface.size()), shown = MakeSurface(surface.size());
    fresh.Draw(expected);
    m.Draw(shown);
    EXPECT_EQ(shown, expected);
}
