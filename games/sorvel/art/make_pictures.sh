#!/usr/bin/env bash
# Draws the follow-the-lights game's lamps and marks (lampart.cpp, a small Qt program)
# into data/Lamps. The PNG files are committed, so the build itself does not run this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC "$here/lampart.cpp" -o "$work/lampart" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/lampart" "$here/../data/Lamps"
