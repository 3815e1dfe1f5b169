// The chart control: navigation strip, key presses, the Click event and the property bag.
#include "VarnelChart.h"
#include "com/Com.h"
#include "Dispatch.h"

#include <QMetaMethod>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace plessa;

namespace {

// Sets up a chart with margins of 30/10/40/70, a view over X 1..30 and even spread, so X becomes
// the point index 1..100. It has two series with identical data and is resized to 505x302 and
// shown so that it is laid out.
struct ChartFixture : ::testing::Test {
    VarnelChart chart;
    // Counts every Click the chart raises, so tests can check that each press raised exactly one.
    QSignalSpy clicks{&chart, &VarnelChart::Click};

    ChartFixture()
    {
        chart.SetLeftMargin(30);
        chart.SetRightMargin(10);
        chart.SetTopMargin(40);
        chart.SetBottomMargin(70);
        chart.SetXGridSpacing(5);
        chart.SetYGridSpacing(20);
        chart.SetYmax(200);
        chart.SetXmin(1);
        chart.SetXmax(30);
        chart.SetEvenSpread(true);
        chart.SetShowKey(true);
        std::vector<double> x(100), y(100);
        // X runs from 46000 to 46099 and Y cycles 0, 20 … 120. With even spread the data extents
        // are X 1..100 and Y 0..120.
        for (int i = 0; i < 100; ++i)
            x[std::size_t(i)] = 46000 + i, y[std::size_t(i)] = i % 7 * 20;
        chart.AddTimeSeries("Numbers")->SetData(x, y, 1);
        chart.AddTimeSeries("Words")->SetData(x, y, 1);
        chart.resize(505, 302);
        chart.show();
    }
};

} // namespace

TEST(GraphControlsStrip, PressPicksTheButtonUnderIt)
{
    // The pairs 24.4/24.6 and 74.4/74.6 fall on either side of a button boundary. X 150, the
    // strip's width, gives index 6, one past the six buttons 0..5, for which Navigate returns
    // nothing.
    const std::pair<double, int> cases[] = {{0, 0}, {24.4, 0}, {24.6, 1}, {74.4, 2}, {74.6, 3}, {124, 4}, {149, 5}, {150, 6}};
    for (auto [x, index] : cases)
        EXPECT_EQ(GraphControls::IndexAt(x), index) << x;
}

TEST_F(ChartFixture, StripPagesTheViewAndRaisesClick)
{
    // The expected geometry is x = 505-150-3 = 352 and y = 302-70-24-3 = 205, where 70 is the
    // bottom margin.
    GraphControls *strip = chart.Strip();
    // Three pixels in from the right edge, three above the X axis.
    EXPECT_EQ(strip->geometry(), QRect(505 - 150 - 3, 302 - 70 - 24 - 3, 150, 24));
    // Next page keeps the width of 29 and starts at the old maximum, so 1..30 becomes 30..59. Last
    // page puts the maximum on the data's maximum, giving 71..100.
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(60, 12));   // next page
    EXPECT_EQ(chart.Xmin(), 30);
    EXPECT_EQ(chart.Xmax(), 59);
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(85, 12));   // last page
    EXPECT_EQ(chart.Xmin(), 71);
    EXPECT_EQ(chart.Xmax(), 100);
    // Zooming in trims a quarter of the width of 29 from each side: 78.25 and 92.75 round to 78
    // and 93.
    QTest::mouseClick(strip, Qt::RightButton, {}, QPoint(110, 12)); // zoom in, any button
    EXPECT_EQ(chart.Xmin(), 78);
    EXPECT_EQ(chart.Xmax(), 93);
    EXPECT_EQ(clicks.count(), 3);
}

// A chart whose series hold no point: a press takes the empty extents, and the drawing
// then has no X label.
TEST(VarnelChartEmpty, APressWithNoPointsLeavesNoXLabels)
{
    // The only series has no points, so the data extents stay at the empty values 1e36 and -1e36.
    VarnelChart chart;
    chart.SetXGridSpacing(5);
    chart.SetXmin(1);
    chart.SetXmax(30);
    chart.AddTimeSeries("Numbers")->SetData({}, {}, 1);
    chart.resize(505, 302);
    chart.show();
    chart.Draw();
    const auto xLabels = [&] {
        int n = 0;
        for (const auto &t : chart.Model().Texts())
            n += t.kind == DrawnText::XLabel;
        return n;
    };
    // The X labels come from the view 1..30 set above, not from the data.
    EXPECT_GT(xLabels(), 0);
    QTest::mouseClick(chart.Strip(), Qt::LeftButton, {}, QPoint(60, 12)); // next page
    // Next page takes the empty extents as the view, so Xmin exceeds Xmax and no axis step, and
    // therefore no X label, is drawn.
    EXPECT_EQ(chart.Xmin(), 1e36);
    EXPECT_EQ(chart.Xmax(), -1e36);
    EXPECT_EQ(xLabels(), 0);
}

TEST_F(ChartFixture, KeyPressHidesTheSeriesAndRaisesClick)
{
    auto words = chart.Model().Series(1);
    // The cell is laid out by the fixture's drawing; a width above 100 shows that the two cells
    // share the plot width.
    const QRect cell = words->KeyRect();
    ASSERT_GT(cell.width(), 100);
    QWidget *display = chart.childAt(cell.center());
    ASSERT_NE(display, nullptr);
    // The point is given in chart coordinates and sent to the widget found there.
    QTest::mouseClick(display, Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(words->Shown());
    EXPECT_EQ(clicks.count(), 1);
    // Once the series is hidden, the redrawn image has white at this point of its key cell.
    EXPECT_EQ(chart.DisplayImage().pixelColor(cell.right() - 3, 26), QColor(255, 255, 255));
    // A press away from the key raises no Click.
    QTest::mouseClick(display, Qt::LeftButton, {}, QPoint(250, 150));  // not on the key
    EXPECT_EQ(clicks.count(), 1);
}

TEST(VarnelChartBag, DefaultsAreLeftOutAndOddKeysRead)
{
    VarnelChart chart;
    // A new chart writes nothing, because no property differs from its default.
    EXPECT_TRUE(chart.WriteProperties().isEmpty());
    EXPECT_EQ(chart.backColor(), 0x8000000Fu);
    EXPECT_EQ(chart.AxisColour(), 0xFFFFFFu);
    EXPECT_EQ(chart.XAxisTextFormat(), "0");

    QSignalSpy changed(&chart, &VarnelChart::PropertyChanged);
    chart.SetAutoscaleY(true);
    chart.SetXmax(30);
    ASSERT_EQ(changed.count(), 2);
    // The bag key is spelled AutoScaleY, not AutoscaleY like the accessor, and QVariantMap returns
    // its keys in sorted order.
    EXPECT_EQ(changed.at(0).at(0).toString(), "AutoScaleY");
    const QVariantMap bag = chart.WriteProperties();
    EXPECT_EQ(bag.keys(), (QStringList{"AutoScaleY", "Xmax"}));

    VarnelChart loaded;
    // Keys absent from the bag keep their defaults, so Xmax stays 0.
    loaded.ReadProperties({{"AutoScaleY", true}, {"XAxisTextFormat", "dd-mmm-yy"}, {"PlotBackColour", 0xFFFFFFu}});
    EXPECT_TRUE(loaded.AutoscaleY());
    EXPECT_EQ(loaded.XAxisTextFormat(), "dd-mmm-yy");
    EXPECT_EQ(loaded.PlotBackColour(), 0xFFFFFFu);
    EXPECT_EQ(loaded.Xmax(), 0);
}

TEST(VarnelChartInterface, MembersAndEventsHaveTheirDispatchNumbers)
{
    const QMetaObject *meta = &VarnelChart::staticMetaObject;
    // Each dispatch number must map to the member of that name; -512 is paired with Font.
    const std::pair<int, const char *> ids[] = {
        {0x6803001E, "backColor"}, {-512, "Font"},         {0x6003001F, "Refresh"},
        {0x68030014, "AutoscaleY"}, {0x6803000C, "PlotBackColour"}, {0x60030029, "AddTimeSeries"},
        {0x6003002A, "Draw"},      {0x68030000, "EvenSpread"},
    };
    for (const auto &[id, name] : ids)
        EXPECT_EQ(pindle::MemberOfDispId(meta, id), QByteArray(name)) << name;
    const char *events[] = {"Click", "DblClick", "KeyDown", "KeyPress", "KeyUp", "MouseDown", "MouseMove", "MouseUp"};
    // Events are numbered 1 to 8 in this order, and each must also be declared as a Qt signal.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pindle::EventOfDispId(meta, i + 1), QByteArray(events[i]));
        bool declared = false;
        for (int m = 0; m < meta->methodCount(); ++m)
            declared |= meta->method(m).methodType() == QMetaMethod::Signal && meta->method(m).name() == events[i];
        EXPECT_TRUE(declared) << events[i];
    }
    // The strip has its own event table, in which event 1 is ButtonClick.
    EXPECT_EQ(pindle::EventOfDispId(&GraphControls::staticMetaObject, 1), "ButtonClick");

    // Every member is reached by name: properties through their names, methods by calling.
    VarnelChart chart;
    chart.resize(300, 200);
    // Each member must resolve to a property or to a method that takes no argument or one QString.
    for (const auto &[id, name] : ids) {
        const QByteArray member = pindle::MemberOfDispId(meta, id);
        EXPECT_TRUE(meta->indexOfProperty(member) >= 0 || meta->indexOfMethod(member + "()") >= 0 ||
                    meta->indexOfMethod(member + "(QString)") >= 0)
            << name;
    }
    // QObject::setProperty returns true only for a declared property. A dynamic property would
    // give false, and the empty dynamicPropertyNames check below confirms that none was created.
    EXPECT_TRUE(chart.setProperty("GridColour", 0x00FF00u));
    EXPECT_EQ(chart.GridColour(), 0x00FF00u);
    bool ok = false;
    pindle::CallByName(&chart, "AddTimeSeries", {QStringLiteral("Sums")}, &ok);
    EXPECT_TRUE(ok);
    pindle::CallByName(&chart, "Draw", {}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(chart.dynamicPropertyNames().isEmpty());
}

TEST(VarnelChartInterface, ASeriesIsGivenItsDataAndLookByName)
{
    // A client that has only names: it creates the chart by name and calls it late-bound.
    com::SetRegistryFolder(qEnvironmentVariable("KELVARA_APP_DIR"));
    // The object is created by its registered name only, from the registry folder named by
    // KELVARA_APP_DIR.
    std::unique_ptr<QObject> chart(com::CreateObject("Plessa.VarnelChart"));
    ASSERT_NE(chart, nullptr);
    qobject_cast<QWidget *>(chart.get())->resize(300, 200);
    bool ok = false;
    // AddTimeSeries returns the new series as a QObject pointer inside the QVariant.
    const QVariant held = pindle::CallByName(chart.get(), "AddTimeSeries", {QStringLiteral("Sums")}, &ok);
    ASSERT_TRUE(ok);
    QObject *series = held.value<QObject *>();
    ASSERT_NE(series, nullptr);

    const QMetaObject *meta = series->metaObject();
    const std::pair<int, const char *> ids[] = {
        {0x60030007, "SetRect"},    {0x60030008, "HitTest"},       {0x68030006, "Shown"},
        {0x60030009, "SetData"},    {0x68030005, "SymbolSize"},    {0x68030004, "LineThickness"},
        {0x68030003, "Symbol"},     {0x68030002, "ShowSymbol"},    {0x68030001, "LineColour"},
        {0x68030000, "Title"},      {0x6003000A, "GetData"},
    };
    for (const auto &[id, name] : ids) {
        EXPECT_EQ(pindle::MemberOfDispId(meta, id), QByteArray(name)) << name;
        // The mapping must hold in both directions, from number to name and from name to number.
        EXPECT_EQ(pindle::DispIdOf(meta, name), id) << name;
    }

    // X arrives as a variant list of ints and Y as a list of doubles; -1e37 must come back
    // unchanged below.
    pindle::CallByName(series, "SetData", {QVariantList{1, 2, 3}, QVariant::fromValue(QList<double>{10, -1e37, 30})}, &ok);
    EXPECT_TRUE(ok);
    const std::pair<const char *, QVariant> looks[] = {
        {"LineColour", 0x0000FFu}, {"LineThickness", 2}, {"Symbol", 3}, {"ShowSymbol", true},
        {"SymbolSize", 4},         {"Shown", false},     {"Title", QStringLiteral("Totals")},
    };
    for (const auto &[name, value] : looks) {
        EXPECT_TRUE(series->setProperty(name, value)) << name;
        EXPECT_EQ(series->property(name), value) << name;
    }
    // SetRect(5, 6, 20, 16) includes its edges: (20, 16) hits and (21, 16) misses.
    pindle::CallByName(series, "SetRect", {5, 6, 20, 16}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(pindle::CallByName(series, "HitTest", {20, 16}, &ok).toBool());
    EXPECT_FALSE(pindle::CallByName(series, "HitTest", {21, 16}, &ok).toBool());
    QVariant x, y;
    // GetData returns through two QVariant reference arguments, and every value comes back as a
    // double.
    ASSERT_TRUE(QMetaObject::invokeMethod(series, "GetData", Q_ARG(QVariant &, x), Q_ARG(QVariant &, y)));
    EXPECT_EQ(x.toList(), (QVariantList{1.0, 2.0, 3.0}));
    EXPECT_EQ(y.toList(), (QVariantList{10.0, -1e37, 30.0}));

    // The chart draws what was given by name.
    const auto *drawn = qobject_cast<VarnelChart *>(chart.get())->Model().Series(0).get();
    EXPECT_EQ(drawn, series);
    EXPECT_EQ(drawn->YValues(), (std::vector<double>{10, -1e37, 30}));
    EXPECT_EQ(drawn->LineColour(), 0x0000FFu);
    pindle::CallByName(chart.get(), "Draw", {}, &ok);
    EXPECT_TRUE(ok);

    // A replaced series is still there for whoever holds it.
    pindle::CallByName(chart.get(), "AddTimeSeries", {QStringLiteral("sums")}, &ok);
    EXPECT_NE(qobject_cast<VarnelChart *>(chart.get())->Model().Series(0).get(), series);
    EXPECT_EQ(series->property("Title"), QStringLiteral("Totals"));
}

TEST(PlessaServer, ClassesAreCreatedByName)
{
    com::SetRegistryFolder(qEnvironmentVariable("KELVARA_APP_DIR"));
    std::unique_ptr<QObject> chart(com::CreateObject("Plessa.VarnelChart"));
    EXPECT_NE(qobject_cast<VarnelChart *>(chart.get()), nullptr);
    std::unique_ptr<QObject> strip(com::CreateObject("Plessa.GraphControls"));
    EXPECT_NE(qobject_cast<GraphControls *>(strip.get()), nullptr);
}

int main(int argc, char **argv)
{
    // The QApplication must exist before any test creates a widget.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
