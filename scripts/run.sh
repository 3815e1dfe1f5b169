#!/usr/bin/env bash
# Installs what is missing, builds the program, assembles its installation folder and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
# The installation folder and everything in it; the tests are not built here.
cmake --build build/release --target kelvara_app_folder
exec build/release/Kelvara/Kelvara
