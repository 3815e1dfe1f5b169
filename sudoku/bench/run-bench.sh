#!/usr/bin/env bash
# Builds the sudoku's timing programs in Release and runs them: the generator side by side
# with qqwing (installed by scripts/deps.sh), then the plug-in's repaint and the longest
# wait of the interface while a puzzle is made; then the host's start path by name, which
# needs a display (DISPLAY, an Xvfb of your own will do).
#   bash sudoku/bench/run-bench.sh [--games N]
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v qqwing >/dev/null || bash scripts/deps.sh
export CCACHE_BASEDIR=$PWD
cmake -S . -B build/release-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARA_BENCHMARKS=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build/release-bench --target sudoku_bench tavish_bench tavish_start_bench -j "${JOBS:-3}"
build/release-bench/bench/sudoku_bench "$@"
QT_QPA_PLATFORM=offscreen build/release-bench/bench/tavish_bench
if [ -n "${DISPLAY:-}" ]; then
  build/release-bench/bench/tavish_start_bench
else
  echo "No DISPLAY: the start-path benchmark (tavish_start_bench) needs one."
fi
