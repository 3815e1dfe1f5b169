// The follow-the-lights game's waits: starting the largest level (colours, the first
// sequence) and a full repaint at the larger skin's size.
#include "GameArea.h"
#include "testing/HostedGame.h"

#include <benchmark/benchmark.h>

namespace {

using Hosted = kgame::testing::HostedGame<sorvel::GameArea>;

void BM_StartLargestLevel(benchmark::State &state)
{
    // The installed settings of the last level.
    Hosted hosted(KELVARA_GAME_DATA_DIR, {716, 617});
    for (auto _ : state)
        hosted.Start(3);
}
BENCHMARK(BM_StartLargestLevel)->Unit(benchmark::kMillisecond);

void BM_Repaint(benchmark::State &state)
{
    Hosted hosted(KELVARA_GAME_DATA_DIR, {716, 617});
    hosted.Start(3);
    for (auto _ : state)
        benchmark::DoNotOptimize(hosted.Repaint());
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);

} // namespace
