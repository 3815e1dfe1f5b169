// Dealing the largest board, and a full repaint of the game area at the larger skin's
// size with every tile in the tray.
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/Send.h"

#include <QApplication>
#include <benchmark/benchmark.h>

static void DealLargestBoard(benchmark::State &state)
{
    kgame::DefaultRandom random;
    random.Seed(1);
    for (auto _ : state) {
        kgame::TileBoard board;
        board.LayoutCells(4, 4, brenwy::Pitch, brenwy::TileSize, brenwy::TileSize, 716, 646);
        board.LayoutTray(kgame::TrayRule::EdgeTiles);
        std::vector<brenwy::Edges> edges;
        brenwy::GenerateTiles(board, edges, random, 8, 1);
        benchmark::DoNotOptimize(edges.data());
    }
}
BENCHMARK(DealLargestBoard);

// The whole start a player waits on: settings, pictures, layout, deal and first frame.
static void StartLargestLevel(benchmark::State &state)
{
    kgame::testing::FakeFramework framework;
    framework.UseGameFolder(BRENWY_DATA_DIR);
    brenwy::GameArea game;
    game.resize(716, 646);
    game.setQuorraFrameWork(&framework);
    for (auto _ : state)
        kgame::testing::Send(game, "start", 10);
}
BENCHMARK(StartLargestLevel)->Unit(benchmark::kMillisecond);


static void RepaintLargestBoard(benchmark::State &state)
{
    kgame::testing::FakeFramework framework;
    framework.UseGameFolder(BRENWY_DATA_DIR);
    brenwy::GameArea game;
    game.resize(716, 646);
    game.setQuorraFrameWork(&framework);
    kgame::testing::Send(game, "start", 10);
    for (auto _ : state)
        game.Redraw();
}
BENCHMARK(RepaintLargestBoard)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
