// The follow-the-lights game's waits: starting the largest level (colours, the first
// sequence) and a full repaint at the larger skin's size.
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/Send.h"

#include <QApplication>
#include <QResizeEvent>
#include <benchmark/benchmark.h>

namespace {

void BM_StartLargestLevel(benchmark::State &state)
{
    kgame::testing::FakeFramework framework;
    framework.UseGameFolder(SORVEL_DATA_DIR);
    framework.settings = {{"Rows3", "5"}, {"Cols3", "7"}, {"MinLength3", "50"}, {"TargetLength3", "100"}};
    sorvel::GameArea game;
    game.resize(716, 617);
    game.setQuorraFrameWork(&framework);
    for (auto _ : state)
        kgame::testing::Send(game, "start", 3);
}
BENCHMARK(BM_StartLargestLevel)->Unit(benchmark::kMillisecond);

void BM_Repaint(benchmark::State &state)
{
    kgame::testing::FakeFramework framework;
    framework.UseGameFolder(SORVEL_DATA_DIR);
    sorvel::GameArea game;
    game.resize(716, 617);
    game.setQuorraFrameWork(&framework);
    kgame::testing::Send(game, "start", 3);
    QResizeEvent resize(game.size(), game.size());
    for (auto _ : state) {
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
