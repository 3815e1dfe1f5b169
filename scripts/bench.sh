#!/usr/bin/env bash
# Prints every row of the performance table, each beside its anchor from the same run:
# start-up and memory against a bare Qt window, the progress page, the sudoku generator
# against qqwing, and every game's start and full redraw in the real host.
# Release build in build/bench; a private X server with a window manager unless DISPLAY
# is set. Figures from a shared machine move: run it three times and take the medians.
#   bash scripts/bench.sh [--quick]
set -euo pipefail
cd "$(dirname "$0")/.."
command -v qqwing >/dev/null && command -v Xvfb >/dev/null || bash scripts/deps.sh
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARA_BENCHMARKS=ON -DKELVARA_TESTS=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build/bench --target kelvara_app_folder bare_window_bench startup_bench host_bench sudoku_bench \
  -- -j "${JOBS:-4}" >/dev/null

pairs=10 runs=15 games=200 samples=200
if [ "${1:-}" = "--quick" ]; then pairs=4 runs=5 games=40 samples=40; fi

xvfb="" wm=""
if [ -z "${DISPLAY:-}" ]; then
  n=${KELVARA_BENCH_DISPLAY:-77}
  Xvfb ":$n" -screen 0 1280x1024x24 >/dev/null 2>&1 & xvfb=$!
  trap 'kill $xvfb $wm 2>/dev/null || true' EXIT
  export DISPLAY=":$n"
  sleep 1
  openbox >/dev/null 2>&1 & wm=$!
  sleep 1
fi
export SDL_AUDIODRIVER=dummy

echo "| measure | now | anchor in the same run | goal |"
echo "|---|---|---|---|"
build/bench/bench/startup_bench --pairs "$pairs"
build/bench/bench/host_bench --runs "$runs" --samples "$samples" > build/bench/host_bench.txt
grep '^|' build/bench/host_bench.txt | grep -v 'full redraw\|"start"' || true
build/bench/bench/sudoku_bench --games "$games" --rows-only
grep '^|' build/bench/host_bench.txt | grep 'full redraw\|"start"' || true
echo
echo "Every game (ms; host_bench):"
grep -v '^|' build/bench/host_bench.txt | sed '/^$/d'
