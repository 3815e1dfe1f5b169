#!/usr/bin/env bash
# Draws the skins' pictures and the tick and cross pictures (skinart.cpp, a small Qt
# program) and converts them to GIF into data/app. Needs imagemagick; the GIF files are
# committed, so the build itself does not run this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
app="$here/../app"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC "$here/skinart/skinart.cpp" -o "$work/skinart" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/skinart" "$work/out"
cd "$work/out"
find . -name '*.png' | while read -r png; do
  gif="$app/${png%.png}.gif"
  mkdir -p "$(dirname "$gif")"
  # No dithering: flat areas and the see-through magenta stay exact colours.
  convert "$png" +dither -colors 256 "$gif"
done
