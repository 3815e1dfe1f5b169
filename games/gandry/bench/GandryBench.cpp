// Dealing a round at the hardest level, and a full redraw of the board (as during a drag)
// plus a repaint of the game area at the larger skin's size.
#include "GameArea.h"
#include "testing/HostedGame.h"
#include "testing/SkinnedFramework.h"

#include <benchmark/benchmark.h>

// On the larger skin, as a player sees the game.
using OnMeadow = kgame::testing::HostedGame<gandry::GameArea, kgame::testing::SkinnedFramework>;
const QString Meadow = QStringLiteral(KELVARA_SOURCE_DIR "/data/app/skins/Meadow");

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
    OnMeadow hosted(KELVARA_GAME_DATA_DIR, {}, Meadow);
    gandry::GameArea &game = hosted.game;
    hosted.Start(10);
    for (auto _ : state) {
        kgame::testing::Send(game, "changeskin"); // background and the whole board
        benchmark::DoNotOptimize(game.grab());
    }
}
BENCHMARK(Repaint)->Unit(benchmark::kMillisecond);
