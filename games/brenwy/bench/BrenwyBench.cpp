// Dealing the largest board, and a full repaint of the game area at the larger skin's
// size with every tile in the tray.
#include "GameArea.h"
#include "testing/HostedGame.h"

#include <benchmark/benchmark.h>

using Hosted = kgame::testing::HostedGame<brenwy::GameArea>;

static void DealLargestBoard(benchmark::State &state)
{
    kgame::DefaultRandom random;
    random.Seed(1);
    for (auto _ : state) {
        kgame::TileBoard board;
        board.LayoutCells(4, 4, brenwy::Pitch, brenwy::TileSize, brenwy::TileSize, 716, 617);
        board.LayoutTray(kgame::TrayRule::EdgeTiles);
        std::vector<brenwy::EdgeTile> edges;
        brenwy::GenerateTiles(board, edges, random, 8, 1);
        benchmark::DoNotOptimize(edges.data());
    }
}
BENCHMARK(DealLargestBoard);

// The whole start a player waits on: settings, pictures, layout, deal and first frame.
static void StartLargestLevel(benchmark::State &state)
{
    Hosted hosted(KELVARA_GAME_DATA_DIR, {716, 617});
    for (auto _ : state)
        hosted.Start(10);
}
BENCHMARK(StartLargestLevel)->Unit(benchmark::kMillisecond);

static void RepaintLargestBoard(benchmark::State &state)
{
    Hosted hosted(KELVARA_GAME_DATA_DIR, {716, 617});
    hosted.Start(10);
    for (auto _ : state)
        hosted.game.Redraw();
}
BENCHMARK(RepaintLargestBoard)->Unit(benchmark::kMillisecond);
