#!/usr/bin/env bash
# Makes the sudoku's own sounds with sox as 16-bit mono WAVE files: "Pencil", a soft
# scratch of a pencil mark, and "Delete", a short falling blip. The files are committed;
# run this again only to change them.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/data/sounds"
mkdir -p "$out"
S=(-r 22050 -c 1 -b 16)

# Pencil: a brief burst of filtered noise with a light tick under it.
sox -n "${S[@]}" "$out/Pencil.wav" synth 0.07 pinknoise synth 0.07 sine mix 3200 \
    highpass 1800 lowpass 6000 fade q 0.004 0.07 0.05 vol 0.35
# Delete: a quick tone sliding down, like a rubber stroke.
sox -n "${S[@]}" "$out/Delete.wav" synth 0.12 sine 900:380 fade q 0.005 0.12 0.08 vol 0.35
