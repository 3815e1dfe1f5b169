#!/usr/bin/env bash
# Draws the transfer arrows (arrowart.cpp, a small Qt program) and converts them to GIF
# into the game's data folder. Needs imagemagick; the GIF files are committed, so the
# build itself does not run this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="$here/.."
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC "$here/arrowart/arrowart.cpp" -o "$work/arrowart" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/arrowart" "$work"
for png in "$work"/arrow*.png; do
  name="$(basename "$png" .png)"
  # No dithering: the see-through red stays exact.
  convert "$png" +dither -colors 64 "$data/$name.gif"
done
