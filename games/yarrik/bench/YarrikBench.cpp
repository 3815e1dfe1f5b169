// At the larger skin's game-area size: dealing a round of 27 shapes; drawing every shape
// anew on a fresh background (what each new round does); the window's full repaint, which
// shows the pictures the shapes keep; and "start".
#include "GameArea.h"
#include "testing/BenchFramework.h"
#include "testing/Send.h"

#include <QImage>
#include <benchmark/benchmark.h>

using kgame::testing::BenchFramework;
using kgame::testing::PlaceOn;
using kgame::testing::Send;

namespace {

BenchFramework Framework(int rows, int cols)
{
    BenchFramework framework(QSize(716, 617));
    framework.config = {{"NumRounds", "10"}, {"ShowWrongFor", "1500"}, {"Rows1", QString::number(rows)},
                        {"Cols1", QString::number(cols)}};
    framework.colours = {{"circle1", "3030D0"}, {"circle2", "C86028"}, {"circle3", "20C0F0"},
                         {"square1", "F5F5F5"}, {"square2", "463C3C"}, {"square3", "50A03C"}};
    return framework;
}

const yarrik::Palette Palette{{0x3030D0, 0xC86028, 0x20C0F0}, {0xF5F5F5, 0x463C3C, 0x50A03C}};

void BM_MakeRound27(benchmark::State &state)
{
    kgame::DefaultRandom random;
    random.Seed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(yarrik::MakeRound(random, 27, Palette));
}
BENCHMARK(BM_MakeRound27);

// rows × cols in a 716 × 617 game area.
void BM_DrawAllShapes(benchmark::State &state)
{
    BenchFramework framework = Framework(int(state.range(0)), int(state.range(1)));
    yarrik::GameArea game;
    PlaceOn(game, framework, {716, 617});
    Send(game, "start", 1);
    for (auto _ : state)
        game.Layout();
}
BENCHMARK(BM_DrawAllShapes)->Args({2, 2})->Args({4, 6})->Args({5, 5})->Args({3, 9})->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State &state)
{
    BenchFramework framework = Framework(5, 5);
    yarrik::GameArea game;
    PlaceOn(game, framework, {716, 617});
    Send(game, "start", 1);
    QImage target(game.size(), QImage::Format_RGB32);
    for (auto _ : state)
        game.render(&target);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// "start": the settings read, the first round dealt and everything drawn.
void BM_Start(benchmark::State &state)
{
    BenchFramework framework = Framework(5, 5);
    yarrik::GameArea game;
    PlaceOn(game, framework, {716, 617});
    for (auto _ : state)
        Send(game, "start", 1);
}
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond);

} // namespace
