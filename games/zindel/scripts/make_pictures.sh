#!/usr/bin/env bash
# Draws the sixteen shape pictures (shapeart.cpp, a small Qt program) and
# converts them to GIF into ../data. Needs imagemagick; the GIF files are committed, so the
# build itself does not run this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="$here/../data"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC "$here/shapeart.cpp" -o "$work/shapeart" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/shapeart" "$work/out"
for png in "$work"/out/*.png; do
  name="$(basename "${png%.png}")"
  # No dithering: the see-through white stays exact.
  convert "$png" +dither -colors 256 "$data/$name.gif"
done
