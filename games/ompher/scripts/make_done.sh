#!/usr/bin/env bash
# Draws the map colouring game's completion picture (done.cpp, a small Qt program) and
# converts it to GIF in the game's data folder. Needs imagemagick; the GIF is committed, so
# the build itself does not run this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC "$here/done.cpp" -o "$work/done" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/done" "$work/Done.png"
# No dithering: the see-through magenta stays one exact colour.
convert "$work/Done.png" +dither -colors 256 "$here/../data/Done.gif"
