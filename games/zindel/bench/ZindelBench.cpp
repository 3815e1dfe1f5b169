// Laying out the largest grid, and a full repaint of the game area at the larger skin's
// size with every shape in the tray.
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/Send.h"

#include <QApplication>
#include <benchmark/benchmark.h>

static void PlaceLargestAnswer(benchmark::State &state)
{
    kgame::DefaultRandom random;
    random.Seed(1);
    for (auto _ : state) {
        kgame::TileBoard board;
        board.LayoutCells(4, 4, zindel::Pitch, zindel::ShapeSize, zindel::ShapeSize, 716, 646);
        board.LayoutTray(kgame::TrayRule::MemoryGrid);
        zindel::PlaceAnswer(board, random);
        benchmark::DoNotOptimize(board.Cell(1, 1).answer);
    }
}
BENCHMARK(PlaceLargestAnswer);

// The whole start a player waits on: settings, sixteen pictures, layout and first frame.
static void StartLargestLevel(benchmark::State &state)
{
    kgame::testing::FakeFramework framework;
    framework.UseGameFolder(ZINDEL_DATA_DIR);
    zindel::GameArea game;
    game.resize(716, 646);
    game.setQuorraFrameWork(&framework);
    for (auto _ : state)
        kgame::testing::Send(game, "start", 8);
}
BENCHMARK(StartLargestLevel)->Unit(benchmark::kMillisecond);

static void RepaintLargestGrid(benchmark::State &state)
{
    kgame::testing::FakeFramework framework;
    framework.UseGameFolder(ZINDEL_DATA_DIR);
    zindel::GameArea game;
    game.resize(716, 646);
    game.setQuorraFrameWork(&framework);
    kgame::testing::Send(game, "start", 8);
    QMetaObject::invokeMethod(game.ShowAnswerTimer(), "timeout", Qt::DirectConnection);
    for (auto _ : state)
        game.Redraw();
}
BENCHMARK(RepaintLargestGrid)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
