// The number games evaluate short expressions many times while drawing a round.
#include "Evaluate.h"

#include <benchmark/benchmark.h>

static void BM_EvaluateQuestion(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(kgame::EvaluateExpression("17*4-36/9+12"));
}
BENCHMARK(BM_EvaluateQuestion);

BENCHMARK_MAIN();
