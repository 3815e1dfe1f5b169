// Building and drawing the progress chart for ten years of daily workouts: six series of
// 3,650 points at the progress page's size.
#include "ChartModel.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace plessa;

// The model is built inside the loop, so each iteration times setting fields, adding six series
// and one full Draw.
static void BuildAndDrawTenYears(benchmark::State &state)
{
    const int days = 3650, categories = 6;
    std::vector<double> x(days);
    std::vector<std::vector<double>> y(categories, std::vector<double>(days));
    for (int i = 0; i < days; ++i) {
        // X holds consecutive day numbers starting at 42000.
        x[std::size_t(i)] = 42000 + i;
        // A point is Missing where (i*7 + c*13) % 11 == 0, otherwise 40 to 179; for example, i=1,
        // c=0 gives 77.
        for (int c = 0; c < categories; ++c)
            y[std::size_t(c)][std::size_t(i)] = (i * 7 + c * 13) % 11 == 0 ? Missing : 40 + (i * 37 + c * 53) % 140;
    }
    // Indexed by c % 5, so categories 1 and 6 both get 0xFF0000.
    const OleColor colours[] = {0xFF, 0xFF0000, 0xFF00, 0x0084FF, 0xFF00FF};
    // One surface is made before the loop and reused by every Draw.
    QImage image = MakeSurface(QSize(505, 302));
    for (auto _ : state) {
        ChartModel m;
        m.f.BackColor = 0x80000005;
        m.f.Xmin = 1;
        m.f.Xmax = days;
        m.f.Ymax = 200;
        m.f.AutoscaleY = true;
        m.f.AxisColour = 0;
        m.f.XAxisTextFormat = "dd-mmm-yy";
        m.f.PlotBackColour = 0xFFFFFF;
        // (3650 - 1) / 20 + 1 = 183 days between X grid lines.
        m.f.XGridSpacing = (days - 1) / 20 + 1;
        m.f.YGridSpacing = 20;
        m.f.TopMargin = 40, m.f.BottomMargin = 70, m.f.LeftMargin = 30, m.f.RightMargin = 10;
        m.f.XAxisVerticalText = true;
        m.f.ShowKey = true;
        m.f.EvenSpread = true;
        for (int c = 1; c <= categories; ++c) {
            auto s = m.AddTimeSeries(QString("Category %1").arg(c));
            s->SetData(x, y[std::size_t(c - 1)], 1);
            s->SetLineColour(colours[c % 5]);
            s->SetLineThickness(2);
            // Gives categories 1 to 6 the symbols 4, 5, 6, 1, 2, 3, so each symbol is used once.
            s->SetSymbol((c + 2) % 6 + 1);
            s->SetShowSymbol(true);
        }
        m.Draw(image);
        // Keeps the drawn pixels from being treated as unused.
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BuildAndDrawTenYears)->Unit(benchmark::kMillisecond);

// The same chart put in and drawn again, as the page does when shown once more.
static void DrawTenYearsAgain(benchmark::State &state)
{
    const int days = 3650;
    std::vector<double> x(days), y(days);
    for (int i = 0; i < days; ++i) {
        x[std::size_t(i)] = 42000 + i;
        y[std::size_t(i)] = 40 + (i * 37) % 140;
    }
    // Built once outside the loop; each iteration adds the same six titles again, replacing the
    // stored series.
    ChartModel m;
    m.f.Xmin = 1;
    m.f.Xmax = days;
    m.f.Ymax = 200;
    m.f.EvenSpread = true;
    m.f.ShowKey = true;
    QImage image = MakeSurface(QSize(505, 302));
    for (auto _ : state) {
        for (int c = 1; c <= 6; ++c) {
            auto s = m.AddTimeSeries(QString("Category %1").arg(c));
            s->SetData(x, y, 1);
            s->SetLineThickness(2);
            s->SetSymbol(c);
            s->SetShowSymbol(true);
        }
        m.Draw(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(DrawTenYearsAgain)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // A QGuiApplication is created before any drawing, since the model paints text and images.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
