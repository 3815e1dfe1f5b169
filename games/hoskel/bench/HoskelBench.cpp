// The cube net game's waits: making a round with the most cubes, starting the largest
// level, and a full repaint at the larger skin's size.
#include "GameArea.h"
#include "testing/HostedGame.h"

#include <QSettings>
#include <benchmark/benchmark.h>

namespace {

// The last level the installed settings file has.
int LastLevel()
{
    return QSettings(QStringLiteral(KELVARA_GAME_DATA_DIR "/GameSettings.ini"), QSettings::IniFormat)
        .value(QStringLiteral("config/levels"))
        .toInt();
}

using kgame::testing::HostedGame;
using kgame::testing::KeptBackground;

const QSize LargeArea(716, 617);

// Started at that level, on the fake that keeps its background as the host does.
struct Started : HostedGame<hoskel::GameArea, KeptBackground> {
    explicit Started(int level) : HostedGame(KELVARA_GAME_DATA_DIR, LargeArea, LargeArea) { Start(level); }
};

void BM_MakeRound(benchmark::State &state)
{
    kgame::DefaultRandom random;
    for (auto _ : state)
        benchmark::DoNotOptimize(hoskel::MakeRound(random, 8));
}
BENCHMARK(BM_MakeRound);

void BM_StartLargestLevel(benchmark::State &state)
{
    HostedGame<hoskel::GameArea> hosted(KELVARA_GAME_DATA_DIR, LargeArea);
    for (auto _ : state)
        hosted.Start(LastLevel());
}
BENCHMARK(BM_StartLargestLevel)->Unit(benchmark::kMillisecond);

void BM_Repaint(benchmark::State &state)
{
    Started started(LastLevel());
    for (auto _ : state)
        benchmark::DoNotOptimize(started.Repaint());
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);

// The drawing alone, without the copy onto the screen: the first and the last level.
void BM_Redraw(benchmark::State &state)
{
    Started started(state.range(0) ? int(state.range(0)) : LastLevel());
    for (auto _ : state)
        started.Redraw();
}
BENCHMARK(BM_Redraw)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
