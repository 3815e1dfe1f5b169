/*
 * Defines a main for Qt benchmarks: it makes the QApplication that widgets need before Google
 * Benchmark takes argc and argv.
 */
#pragma once
// A Google Benchmark main under a QApplication, for benchmarks that paint widgets.
#include <QApplication>
#include <benchmark/benchmark.h>

// A QT_QPA_PLATFORM set by the caller is kept, and otherwise offscreen runs without a display. The
// exit code is 0 whatever the benchmarks report.
#define KGAME_BENCHMARK_MAIN_WITH_QT()                                                                \
    int main(int argc, char **argv)                                                                  \
    {                                                                                                \
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM")); \
        QApplication app(argc, argv);                                                                \
        benchmark::Initialize(&argc, argv);                                                          \
        benchmark::RunSpecifiedBenchmarks();                                                         \
        return 0;                                                                                    \
    }
