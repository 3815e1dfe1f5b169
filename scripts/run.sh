#!/usr/bin/env bash
# Installs what is missing, builds the program, assembles its installation folder and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARA_TESTS=OFF
cmake --build build/release
exec build/release/Kelvara/Kelvara
