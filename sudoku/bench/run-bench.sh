#!/usr/bin/env bash
# Builds the sudoku generator's timing program in Release and runs it side by side with
# qqwing, which it installs when missing (qqwing serves this benchmark only).
#   bash sudoku/bench/run-bench.sh [--games N]
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! command -v qqwing >/dev/null; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends qqwing
fi
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARA_BENCHMARKS=ON -DKELVARA_TESTS=OFF >/dev/null
cmake --build build/bench --target sudoku_bench -j "${JOBS:-4}"
build/bench/bench/sudoku_bench "$@"
