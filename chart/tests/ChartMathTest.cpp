#include "ChartMath.h"
#include "ChartModel.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

using namespace plessa;

TEST(ChartMath, AutoscaleSnapsToSpacingWithHeadroom)
{
    struct Case { double lo, hi, spacing; std::optional<Range> want; };
    const Case cases[] = {
        {37, 143, 20, Range{20, 160}},
        {0, 200, 20, Range{0, 220}},
        {-7, 10, 5, Range{-5, 15}},        // division drops toward zero
        {50, 50, 20, std::nullopt},         // every value equal
        {1e36, -1e36, 20, std::nullopt},    // no value at all
        {0, 100, 0.4, std::nullopt},        // spacing rounds to 0
        {0, 100, 0, std::nullopt},
        {0, 5e9, 20, std::nullopt},         // beyond 32-bit whole numbers
    };
    for (const Case &c : cases)
        EXPECT_EQ(AutoscaleY(c.lo, c.hi, c.spacing), c.want) << c.lo << ".." << c.hi << " / " << c.spacing;
}

TEST(ChartMath, NavigationPagesAndZoomsInsideTheData)
{
    struct Case { int index; Range view; double dmin, dmax; bool even; std::optional<Range> want; };
    const Case cases[] = {
        {2, {1, 30}, 1, 30, true, Range{1, 30}},       // next page pulled back by the right edge
        {4, {1, 30}, 1, 30, true, Range{8, 23}},       // 8.25 and 22.75 before rounding
        {4, {1, 5}, 1, 30, true, Range{1, 5}},         // range 4 is not zoomed
        {0, {10, 20}, 1, 100, false, Range{1, 11}},
        {1, {10, 20}, 1, 100, false, Range{1, 11}},    // previous page stops at the data
        {1, {50, 60}, 1, 100, false, Range{40, 50}},
        {3, {10, 20}, 1, 100, false, Range{90, 100}},
        {5, {40, 60}, 1, 100, false, Range{30, 70}},
        {5, {1, 30}, 1, 40, false, Range{1, 40}},      // zoom out wider than the data
        {2, {1, 2}, 1, 1, true, Range{1, 2}},          // one workout: its view stays
        {6, {1, 30}, 1, 30, true, std::nullopt},
        {-1, {1, 30}, 1, 30, true, std::nullopt},
        {2, {1, 2}, 1e36, -1e36, true, Range{1e36, -1e36}},    // no points anywhere: the empty extents
        {0, {1, 30}, 1e36, -1e36, false, Range{1e36, -1e36}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Navigate(c.index, c.view, c.dmin, c.dmax, c.even), c.want) << "button " << c.index;
}

TEST(ChartMath, AxisStepsNeverRunAway)
{
    struct Case { double from, to, step; std::size_t count; };
    const Case cases[] = {
        {0, 220, 20, 12}, {20, 160, 20, 8}, {1, 30, 2, 15}, {1, 2, 1, 2},
        {10, 0, -5, 3},
        {0, 10, 0, 0}, {0, 10, -1, 0}, {5, 5, 0, 0},
        {0, 1, 1e-20, 0},                  // too small to count
        {1e17, 2e17, 1, 0},                // too small to move the value
        {1e36, -1e36, 5, 0},               // a view over no data
    };
    for (const Case &c : cases)
        EXPECT_EQ(AxisSteps(c.from, c.to, c.step).size(), c.count) << c.from << ".." << c.to << " by " << c.step;
}

TEST(ChartMath, KeyCellsShareThePlotWidth)
{
    EXPECT_EQ(KeyCell(1, 3, 30, 590), QRect(QPoint(30, 10), QPoint(212, 30)));
    EXPECT_EQ(KeyCell(2, 3, 30, 590), QRect(QPoint(217, 10), QPoint(398, 30)));
    EXPECT_EQ(KeyCell(3, 3, 30, 590), QRect(QPoint(403, 10), QPoint(585, 30)));
}

TEST(ChartMath, LabelFormats)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const double march5 = double(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 5))) + 0.75;
    struct Case { double v; const char *pattern, *want; };
    const Case cases[] = {
        {12.4, "0", "12"}, {220, "0", "220"}, {-0.2, "0", "0"}, {2.25, "0.0", "2.3"},
        {1234567, "#,##0", "1,234,567"}, {0.125, "0%", "13%"},
        {march5, "dd-mmm-yy", "05-Mar-26"}, {march5, "d/m/yyyy", "5/3/2026"},
        {march5, "hh:mm", "18:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatLabel(c.v, c.pattern), QString(c.want)) << c.pattern;
}

TEST(ChartMath, DateLabelsUseEnglishMonthNamesWhateverTheLocale)
{
    const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Some locales abbreviate September "Sept" or write the months in their own language.
    const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedKingdom),
                               QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::French, QLocale::France)};
    for (const QLocale &locale : locales) {
        QLocale::setDefault(locale);
        for (int m = 1; m <= 12; ++m) {
            const double day = double(QDate(1899, 12, 30).daysTo(QDate(2026, m, 15)));
            EXPECT_EQ(FormatLabel(day, "dd-mmm-yy"), QString("15-%1-26").arg(months[m - 1]))
                << locale.name().toStdString();
        }
        EXPECT_EQ(FormatLabel(46280, "dddd d mmmm yyyy"), "Tuesday 15 September 2026");
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

TEST(ChartModel, SeriesAreKeyedWithoutLetterCase)
{
    ChartModel m;
    auto first = m.AddTimeSeries("Memory");
    m.AddTimeSeries("Words");
    auto again = m.AddTimeSeries("MEMORY");
    ASSERT_EQ(m.SeriesCount(), 2);
    EXPECT_EQ(m.Series(0)->Title(), "Words");
    EXPECT_EQ(m.Series(1), again);
    EXPECT_EQ(first->Title(), "Memory");   // a replaced series stays usable by its holder

    // Two series with one title under their own keys both stay.
    m.AddTimeSeries("Logic", "K1");
    m.AddTimeSeries("Logic", "K2");
    EXPECT_EQ(m.SeriesCount(), 4);
}

TEST(ChartModel, ExtentsCountMissingPointsForXOnly)
{
    ChartModel m;
    m.AddTimeSeries("a")->SetData({1, 2, 3}, {10, Missing, 30}, 1);
    m.AddTimeSeries("b")->SetData({}, {}, 1);
    Extents e = m.DataExtents();
    EXPECT_EQ(e.xmin, 1);
    EXPECT_EQ(e.xmax, 3);
    EXPECT_EQ(e.ymin, 10);
    EXPECT_EQ(e.ymax, 30);

    m.f.EvenSpread = true;   // X becomes the index
    m.Series(0)->SetData({40000, 40001, 40005}, {Missing, 5, Missing}, 1);
    e = m.DataExtents();
    EXPECT_EQ(e.xmin, 1);
    EXPECT_EQ(e.xmax, 3);
    EXPECT_EQ(e.ymin, 5);
    EXPECT_EQ(e.ymax, 5);
}

TEST(ChartModel, KeyClickFlipsTheFirstCellHit)
{
    ChartModel m;
    auto a = m.AddTimeSeries("a");
    auto b = m.AddTimeSeries("b");
    // Never laid out: the cell is the single pixel (0, 0).
    EXPECT_TRUE(m.KeyClick(0, 0));
    EXPECT_FALSE(a->Shown());
    EXPECT_TRUE(b->Shown());
    a->SetRect(30, 10, 212, 30);
    b->SetRect(217, 10, 398, 30);
    EXPECT_TRUE(m.KeyClick(398, 30));      // edges count as inside
    EXPECT_FALSE(b->Shown());
    EXPECT_FALSE(m.KeyClick(214, 20));     // between two cells
    EXPECT_FALSE(m.KeyClick(100, 31));
}

// Data of one position under a wider view: no button may leave an empty view.
TEST(ChartMath, NavigateKeepsAViewOfOnePosition)
{
    for (const Range view : {Range{0, 2}, Range{1, 2}})
        for (int button = 0; button < 6; ++button) {
            const auto r = Navigate(button, view, 1, 1, true);
            ASSERT_TRUE(r) << button;
            EXPECT_GT(r->max, r->min) << button;
            EXPECT_LE(r->min, 1) << button;
            EXPECT_GE(r->max, 1) << button;
        }
}
