// Making a question at the easiest and hardest levels, the bounded search on settings that
// allow none, and a full repaint of the game area at the larger skin's size.
#include "GameArea.h"
#include "testing/BenchMain.h"
#include "testing/SkinnedFramework.h"
#include "testing/Send.h"

#include <QDir>

namespace {

void MakeQuestion(benchmark::State &state, lurren::LevelSettings settings)
{
    kgame::DefaultRandom random;
    random.Seed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(lurren::MakeQuestion(random, settings));
}

void Repaint(benchmark::State &state)
{
    kgame::testing::SkinnedFramework framework(QString(KELVARA_SOURCE_DIR) + "/data/app/skins/Meadow");
    framework.UseGameFolder(QString(KELVARA_SOURCE_DIR) + "/games/lurren/data");
    lurren::GameArea game;
    game.resize(framework.GameAreaSize());
    game.setQuorraFrameWork(&framework);
    kgame::testing::Send(game, "start", 10);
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

KGAME_BENCHMARK_MAIN_WITH_QT()
