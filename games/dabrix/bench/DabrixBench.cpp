// The pairs game's waits: dealing the largest table, and a full repaint at the larger
// skin's size.
#include "GameArea.h"
#include "testing/HostedGame.h"

#include <benchmark/benchmark.h>

namespace {

using Hosted = kgame::testing::HostedGame<dabrix::GameArea>;

void BM_DealLargest(benchmark::State &state)
{
    kgame::DefaultRandom random;
    dabrix::Pairs pairs;
    for (auto _ : state) {
        pairs.Deal(random, 6, 6, true); // every face twice
        benchmark::DoNotOptimize(pairs.Cards().data());
    }
}
BENCHMARK(BM_DealLargest);

// Start at the largest level (which deals, loads the pictures and paints), then repaints.
void BM_StartLargestLevel(benchmark::State &state)
{
    Hosted hosted(KELVARA_GAME_DATA_DIR, {716, 617});
    for (auto _ : state)
        hosted.Start(6);
}
BENCHMARK(BM_StartLargestLevel)->Unit(benchmark::kMillisecond);

void BM_Repaint(benchmark::State &state)
{
    Hosted hosted(KELVARA_GAME_DATA_DIR, {716, 617});
    hosted.Start(6);
    // The whole table drawn again into the control's picture, then onto the screen.
    for (auto _ : state)
        benchmark::DoNotOptimize(hosted.Repaint());
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);

} // namespace
