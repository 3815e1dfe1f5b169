#!/usr/bin/env bash
# Installs what is missing, builds the program, assembles its installation folder and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Compiler cache: paths are taken relative to the checkout, so clones share one cache.
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build/release -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_BUILD_TYPE=Release
# The installation folder and everything in it; the tests are not built here.
cmake --build build/release --target kelvara_app_folder
exec build/release/Kelvara/Kelvara
