// Dealing the longest word, reading the largest list at the start, and a full redraw of the
// board (as during a drag) plus a repaint of the game area at the larger skin's size.
#include "GameArea.h"
#include "WordList.h"
#include "testing/BenchMain.h"
#include "testing/SkinnedFramework.h"
#include "testing/Send.h"

static void Deal(benchmark::State &state)
{
    kgame::DefaultRandom random;
    random.Seed(1);
    const mirrox::Phrase phrase{U"TRANSPORTATION", "getting from place to place"};
    for (auto _ : state) {
        mirrox::Anagram round;
        round.Deal(random, phrase, 716);
        benchmark::DoNotOptimize(round.Board().Tiles().size());
    }
}
BENCHMARK(Deal);

static void Start(benchmark::State &state)
{
    kgame::testing::SkinnedFramework framework(QString(KELVARA_SOURCE_DIR) + "/data/app/skins/Meadow");
    framework.UseGameFolder(QString(KELVARA_SOURCE_DIR) + "/games/mirrox/data");
    mirrox::GameArea game;
    game.resize(framework.GameAreaSize());
    game.setQuorraFrameWork(&framework);
    for (auto _ : state)
        kgame::testing::Send(game, "start", 7); // the longest list
}
BENCHMARK(Start)->Unit(benchmark::kMillisecond);

static void Repaint(benchmark::State &state)
{
    kgame::testing::SkinnedFramework framework(QString(KELVARA_SOURCE_DIR) + "/data/app/skins/Meadow");
    framework.UseGameFolder(QString(KELVARA_SOURCE_DIR) + "/games/mirrox/data");
    mirrox::GameArea game;
    game.resize(framework.GameAreaSize());
    game.setQuorraFrameWork(&framework);
    kgame::testing::Send(game, "start", 9);
    for (auto _ : state) {
        kgame::testing::Send(game, "changeskin");
        benchmark::DoNotOptimize(game.grab());
    }
}
BENCHMARK(Repaint)->Unit(benchmark::kMillisecond);

KGAME_BENCHMARK_MAIN_WITH_QT()
