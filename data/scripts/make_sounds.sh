#!/usr/bin/env bash
# Makes the host's sound effects with sox: short, soft tones as 16-bit mono WAVE files.
# The WAVE files are committed; run this again only to change them.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/app/sounds"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
S=(-r 22050 -c 1 -b 16)

# One note: frequency, length, loudness; a soft bell-like tone with a quick fade.
note() { sox -n "${S[@]}" "$1" synth "$3" sine "$2" sine "$(echo "$2*2" | bc)" remix - \
           fade q 0.005 "$3" "$(echo "$3*0.8" | bc)" vol "$4"; }

note "$out/highbeep.wav" 988 0.09 0.45
note "$out/lowbeep.wav" 392 0.14 0.45
note "$out/shortbeep.wav" 784 0.05 0.4
sox -n "${S[@]}" "$out/ding.wav" synth 0.7 sine 1319 sine 2638 remix - fade q 0.003 0.7 0.65 vol 0.4
sox -n "${S[@]}" "$out/click.wav" synth 0.02 sine 2000 fade q 0.001 0.02 0.018 vol 0.35
sox -n "${S[@]}" "$out/buzz.wav" synth 0.32 square 131 vol 0.22 lowpass 900 fade q 0.01 0.32 0.1

# Start: a rising chime of three notes.
note "$work/c.wav" 523 0.22 0.35; note "$work/e.wav" 659 0.22 0.35; note "$work/g.wav" 784 0.5 0.35
sox "$work/c.wav" "$work/e.wav" "$work/g.wav" "$out/start.wav"

# Fanfare: four notes up, then the chord held.
note "$work/f1.wav" 523 0.14 0.35; note "$work/f2.wav" 659 0.14 0.35; note "$work/f3.wav" 784 0.14 0.35
sox -n "${S[@]}" "$work/f4.wav" synth 0.9 sine 1047 sine 784 sine 659 remix - fade q 0.01 0.9 0.6 vol 0.3
sox "$work/f1.wav" "$work/f2.wav" "$work/f3.wav" "$work/f4.wav" "$out/fanfare.wav"

# Hum: a quiet low drone of whole cycles, so it loops without a click.
sox -n "${S[@]}" "$out/hum.wav" synth 2 sine 110 sine 165 remix - vol 0.12
# Heart: two soft low thumps a second, looping.
sox -n "${S[@]}" "$work/thump.wav" synth 0.12 sine 55 fade q 0.005 0.12 0.1 vol 0.6
sox -n "${S[@]}" "$work/gap1.wav" trim 0 0.12
sox -n "${S[@]}" "$work/gap2.wav" trim 0 0.64
sox "$work/thump.wav" "$work/gap1.wav" "$work/thump.wav" "$work/gap2.wav" "$out/heart.wav"
