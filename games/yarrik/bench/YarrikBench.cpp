// At the larger skin's game-area size: dealing a round of 27 shapes; drawing every shape
// anew on a fresh background (what each new round does); the window's full repaint, which
// shows the pictures the shapes keep; and "start".
#include "GameArea.h"
#include "testing/FakeFramework.h"

#include <gdi/Gdi.h>

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

class BenchFramework : public kgame::testing::FakeFramework {
public:
    // As the host does: the skin's game background is made once and copied in each time.
    QImage background = Background(716, 646);
    void DrawBackground(KelvaraHdc destHdc) override
    {
        gdi::DrawImage(destHdc, 0, 0, background.width(), background.height(), background);
    }
    QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) override
    {
        if (cmd == "getsetting" && info1.toString() == "colours") {
            static const QMap<QString, QString> colours{{"circle1", "3030D0"}, {"circle2", "C86028"},
                                                        {"circle3", "20C0F0"}, {"square1", "F5F5F5"},
                                                        {"square2", "463C3C"}, {"square3", "50A03C"}};
            return colours.value(info2.toString());
        }
        return FakeFramework::Message(cmd, info1, info2);
    }
};

const yarrik::Palette Palette{{0x3030D0, 0xC86028, 0x20C0F0}, {0xF5F5F5, 0x463C3C, 0x50A03C}};

void BM_MakeRound27(benchmark::State &state)
{
    kgame::DefaultRandom random;
    random.Seed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(yarrik::MakeRound(random, 27, Palette));
}
BENCHMARK(BM_MakeRound27);

// rows × cols in a 716 × 646 game area.
void BM_DrawAllShapes(benchmark::State &state)
{
    BenchFramework framework;
    framework.settings = {{"NumRounds", "10"}, {"ShowWrongFor", "1500"},
                          {"Rows1", QString::number(state.range(0))}, {"Cols1", QString::number(state.range(1))}};
    yarrik::GameArea game;
    game.resize(716, 646);
    game.setQuorraFrameWork(&framework);
    QVariant level = 1, none = 0;
    game.Message("start", level, none);
    for (auto _ : state)
        game.Layout();
}
BENCHMARK(BM_DrawAllShapes)->Args({2, 2})->Args({4, 6})->Args({5, 5})->Args({3, 9})->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State &state)
{
    BenchFramework framework;
    framework.settings = {{"NumRounds", "10"}, {"ShowWrongFor", "1500"}, {"Rows1", "5"}, {"Cols1", "5"}};
    yarrik::GameArea game;
    game.resize(716, 646);
    game.setQuorraFrameWork(&framework);
    QVariant level = 1, none = 0;
    game.Message("start", level, none);
    QImage target(game.size(), QImage::Format_RGB32);
    for (auto _ : state)
        game.render(&target);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// "start": the settings read, the first round dealt and everything drawn.
void BM_Start(benchmark::State &state)
{
    BenchFramework framework;
    framework.settings = {{"NumRounds", "10"}, {"ShowWrongFor", "1500"}, {"Rows1", "5"}, {"Cols1", "5"}};
    yarrik::GameArea game;
    game.resize(716, 646);
    game.setQuorraFrameWork(&framework);
    QVariant level = 1, none = 0;
    for (auto _ : state)
        game.Message("start", level, none);
}
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
