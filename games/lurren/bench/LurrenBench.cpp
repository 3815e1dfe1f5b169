// Making a question at the easiest and hardest levels, the bounded search on settings that
// allow none, and a full repaint of the game area at the larger skin's size.
#include "GameArea.h"
#include "testing/HostedGame.h"
#include "testing/SkinnedFramework.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

// On the larger skin, as a player sees the game.
using OnMeadow = kgame::testing::HostedGame<lurren::GameArea, kgame::testing::SkinnedFramework>;
const QString Meadow = QStringLiteral(KELVARA_SOURCE_DIR "/data/app/skins/Meadow");

void MakeQuestion(benchmark::State &state, lurren::LevelSettings settings)
{
    kgame::DefaultRandom random;
    random.Seed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(lurren::MakeQuestion(random, settings));
}

void Repaint(benchmark::State &state)
{
    OnMeadow hosted(KELVARA_GAME_DATA_DIR, {}, Meadow);
    lurren::GameArea &game = hosted.game;
    hosted.Start(10);
    for (auto _ : state) {
        kgame::testing::Send(game, "changeskin");
        benchmark::DoNotOptimize(game.grab());
    }
}

} // namespace

BENCHMARK_CAPTURE(MakeQuestion, level1, lurren::LevelSettings{5, 2});
BENCHMARK_CAPTURE(MakeQuestion, level10, lurren::LevelSettings{20, 3});
static void ImpossibleSettings(benchmark::State &state)
{
    kgame::DefaultRandom random;
    for (auto _ : state) {
        try {
            lurren::MakeQuestion(random, {2000000000, 2});
        } catch (const lurren::QuestionError &) {
            // the give-up is what is timed
        }
    }
}
BENCHMARK(ImpossibleSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(Repaint)->Unit(benchmark::kMillisecond);
