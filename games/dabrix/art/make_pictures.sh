#!/usr/bin/env bash
# Draws the pairs game's card pictures (cardart.cpp, a small Qt program) into data/Cards.
# The PNG files are committed, so the build itself does not run this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC "$here/cardart.cpp" -o "$work/cardart" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/cardart" "$here/../data/Cards"
