// Growing a map and a full redraw of it at the larger skin's game-area size, at the largest
// installed level (10 cells a side) and at the largest size the game accepts.
#include "GameArea.h"
#include "testing/BenchFramework.h"
#include "testing/Send.h"

#include <benchmark/benchmark.h>

using kgame::testing::BenchFramework;
using kgame::testing::PlaceOn;
using kgame::testing::Send;

namespace {

void BM_Generate(benchmark::State &state)
{
    kgame::DefaultRandom random;
    random.Seed(1);
    const int size = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ompher::Map::Generate(random, size));
}
BENCHMARK(BM_Generate)->Arg(10)->Arg(ompher::LargestGridSize(716, 617))->Unit(benchmark::kMicrosecond);

// Level 1 started at the larger skin's size, on a map of that many cells a side.
struct Started {
    BenchFramework framework{QSize(716, 617)};
    ompher::GameArea game;

    explicit Started(int gridSize)
    {
        framework.config = {{"NumRounds", "3"}, {"GridSize1", QString::number(gridSize)}};
        PlaceOn(game, framework, {716, 617});
        Send(game, "start", 1);
    }
};

void BM_DrawMap(benchmark::State &state)
{
    Started started(int(state.range(0)));
    ompher::GameArea &game = started.game;
    // Half the regions coloured, so cells of every colour and some clashing walls are drawn.
    ompher::Map &map = game.CurrentMap();
    for (int region = 1; region <= map.RegionCount(); region += 2)
        map.SetColour(region, 1 + region % 4);
    for (auto _ : state)
        game.DrawMap();
}
BENCHMARK(BM_DrawMap)->Arg(10)->Arg(ompher::LargestGridSize(716, 617))->Unit(benchmark::kMillisecond);

// A whole click: the colour step, the redraw and the solved check.
void BM_Click(benchmark::State &state)
{
    Started started(int(state.range(0)));
    ompher::GameArea &game = started.game;
    for (auto _ : state)
        game.MapPressed(QPointF(5, 5), Qt::RightButton);
}
BENCHMARK(BM_Click)->Arg(10)->Arg(ompher::LargestGridSize(716, 617))->Unit(benchmark::kMillisecond);

} // namespace
