// Dealing a round at the hardest level, and a full redraw of the board (as during a drag)
// plus a repaint of the game area at the larger skin's size.
#include "GameArea.h"
#include "testing/BenchMain.h"
#include "testing/SkinnedFramework.h"
#include "testing/Send.h"

static void Deal(benchmark::State &state)
{
    kgame::DefaultRandom random;
    random.Seed(1);
    for (auto _ : state) {
        gandry::Crunch round;
        round.Deal(random, {4, 0, 0, 7}, 716);
        benchmark::DoNotOptimize(round.Target());
    }
}
BENCHMARK(Deal);

static void Repaint(benchmark::State &state)
{
    kgame::testing::SkinnedFramework framework(QString(KELVARA_SOURCE_DIR) + "/data/app/skins/Meadow");
    framework.UseGameFolder(QString(KELVARA_SOURCE_DIR) + "/games/gandry/data");
    gandry::GameArea game;
    game.resize(framework.GameAreaSize());
    game.setQuorraFrameWork(&framework);
    kgame::testing::Send(game, "start", 10);
    for (auto _ : state) {
        kgame::testing::Send(game, "changeskin"); // background and the whole board
        benchmark::DoNotOptimize(game.grab());
    }
}
BENCHMARK(Repaint)->Unit(benchmark::kMillisecond);

KGAME_BENCHMARK_MAIN_WITH_QT()
