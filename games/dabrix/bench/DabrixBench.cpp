// The pairs game's waits: dealing the largest table, and a full repaint at the larger
// skin's size.
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/Send.h"

#include <QApplication>
#include <QResizeEvent>
#include <benchmark/benchmark.h>

namespace {

void BM_DealLargest(benchmark::State &state)
{
    kgame::DefaultRandom random;
    dabrix::Pairs pairs;
    for (auto _ : state) {
        pairs.Deal(random, dabrix::MaxSide, dabrix::MaxSide, true);
        benchmark::DoNotOptimize(pairs.Cards().data());
    }
}
BENCHMARK(BM_DealLargest);

// Start at the largest level (which deals, loads the pictures and paints), then repaints.
void BM_StartLargestLevel(benchmark::State &state)
{
    kgame::testing::FakeFramework framework;
    framework.UseGameFolder(DABRIX_DATA_DIR);
    dabrix::GameArea game;
    game.resize(716, 617);
    game.setQuorraFrameWork(&framework);
    for (auto _ : state)
        kgame::testing::Send(game, "start", 6);
}
BENCHMARK(BM_StartLargestLevel)->Unit(benchmark::kMillisecond);

void BM_Repaint(benchmark::State &state)
{
    kgame::testing::FakeFramework framework;
    framework.UseGameFolder(DABRIX_DATA_DIR);
    dabrix::GameArea game;
    game.resize(716, 617);
    game.setQuorraFrameWork(&framework);
    kgame::testing::Send(game, "start", 6);
    QResizeEvent resize(game.size(), game.size());
    for (auto _ : state) {
        // The whole table drawn again into the control's picture, then onto the screen.
        QApplication::sendEvent(&game, &resize);
        benchmark::DoNotOptimize(game.grab());
    }
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
