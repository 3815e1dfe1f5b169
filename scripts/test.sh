#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, assembles the installation folder and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Compiler cache: paths are taken relative to the checkout, so clones share one cache.
export CCACHE_BASEDIR="$PWD"
# Line tables only (-g1): sanitizer reports keep file and line, the build stays quick.
cmake -S . -B build/test -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_BUILD_TYPE=Debug -DKELVARA_SANITIZE=ON -DKELVARA_TESTS=ON \
  -DKELVARA_BENCHMARKS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
# Every benchmark is built too (none is run here), so none can stop compiling unseen.
cmake --build build/test
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
cd build/test
ctest --output-on-failure -j "$(nproc)" "$@"
