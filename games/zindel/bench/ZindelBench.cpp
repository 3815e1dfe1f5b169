// Laying out the largest grid, and a full repaint of the game area at the larger skin's
// size with every shape in the tray.
#include "GameArea.h"
#include "testing/HostedGame.h"

#include <benchmark/benchmark.h>

using Hosted = kgame::testing::HostedGame<zindel::GameArea>;

static void PlaceLargestAnswer(benchmark::State &state)
{
    kgame::DefaultRandom random;
    random.Seed(1);
    for (auto _ : state) {
        kgame::TileBoard board;
        board.LayoutCells(4, 4, zindel::Pitch, zindel::ShapeSize, zindel::ShapeSize, 716, 617);
        board.LayoutTray(kgame::TrayRule::MemoryGrid);
        zindel::PlaceAnswer(board, random);
        benchmark::DoNotOptimize(board.Cell(1, 1).answer);
    }
}
BENCHMARK(PlaceLargestAnswer);

// The whole start a player waits on: settings, sixteen pictures, layout and first frame.
static void StartLargestLevel(benchmark::State &state)
{
    Hosted hosted(KELVARA_GAME_DATA_DIR, {716, 617});
    for (auto _ : state)
        hosted.Start(8);
}
BENCHMARK(StartLargestLevel)->Unit(benchmark::kMillisecond);

static void RepaintLargestGrid(benchmark::State &state)
{
    Hosted hosted(KELVARA_GAME_DATA_DIR, {716, 617});
    hosted.Start(8);
    QMetaObject::invokeMethod(hosted.game.ShowAnswerTimer(), "timeout", Qt::DirectConnection);
    for (auto _ : state)
        hosted.game.Redraw();
}
BENCHMARK(RepaintLargestGrid)->Unit(benchmark::kMillisecond);
