// How long one round takes to make, on the easiest and on the hardest settings.
#include "Sequence.h"

#include <benchmark/benchmark.h>

namespace {

void MakeRound(benchmark::State &state, vostic::LevelSettings settings)
{
    kgame::DefaultRandom random;
    random.Seed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(vostic::MakeSequence(random, settings));
}

} // namespace

BENCHMARK_CAPTURE(MakeRound, level1, vostic::LevelSettings{{1, 2}, {1, 6}, {1, 20}});
BENCHMARK_CAPTURE(MakeRound, level10, vostic::LevelSettings{{2, 4}, {2, 7}, {1, 3}});
// Settings that give no sequence: the time until the bounded search gives up.
static void ImpossibleSettings(benchmark::State &state)
{
    kgame::DefaultRandom random;
    for (auto _ : state) {
        try {
            vostic::MakeSequence(random, {{0, 0}, {0, 0}, {0, 0}});
        } catch (const vostic::SequenceError &) {
            // the give-up is what is timed
        }
    }
}
BENCHMARK(ImpossibleSettings)->Unit(benchmark::kMillisecond);
