// Dealing the longest word, reading the largest list at the start, and a full redraw of the
// board (as during a drag) plus a repaint of the game area at the larger skin's size.
#include "GameArea.h"
#include "WordList.h"
#include "testing/HostedGame.h"
#include "testing/SkinnedFramework.h"

#include <benchmark/benchmark.h>

// On the larger skin, as a player sees the game.
using OnMeadow = kgame::testing::HostedGame<mirrox::GameArea, kgame::testing::SkinnedFramework>;
const QString Meadow = QStringLiteral(KELVARA_SOURCE_DIR "/data/app/skins/Meadow");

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
    OnMeadow hosted(KELVARA_GAME_DATA_DIR, {}, Meadow);
    for (auto _ : state)
        hosted.Start(7); // the longest list
}
BENCHMARK(Start)->Unit(benchmark::kMillisecond);

static void Repaint(benchmark::State &state)
{
    OnMeadow hosted(KELVARA_GAME_DATA_DIR, {}, Meadow);
    mirrox::GameArea &game = hosted.game;
    hosted.Start(9);
    for (auto _ : state) {
        kgame::testing::Send(game, "changeskin");
        benchmark::DoNotOptimize(game.grab());
    }
}
BENCHMARK(Repaint)->Unit(benchmark::kMillisecond);
