#!/usr/bin/env bash
# Builds one libFuzzer target with clang, AddressSanitizer and UndefinedBehaviorSanitizer and
# runs it:   bash fuzz/run.sh <name> [seconds, default 60]
# Names: ini pe rtf (platform readers), karnow (hexagon level files), sudoku (saved games),
# wordlist (word lists of the word games), book (reading game books), settings (tile and
# card games' GameSettings.ini numbers), eval (the expression evaluator), http (the score
# service's answer), dbdate (dates read back from the database), skin (Skin.ini), registry
# (Registry.ini), catalogue (a game folder's catalogue keys and its category file),
# gamesettings (the other eleven games' GameSettings.ini), positions (saved list places and
# the reading bookmark).
# Inputs may be large enough to reach slow paths (-max_len); any one input that takes longer
# than -timeout seconds is a finding, as a crash is.
# Findings are written to build/fuzz/findings/<name>/; the corpus grows in build/fuzz/corpus/<name>/.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?usage: bash fuzz/run.sh <ini|pe|rtf|karnow|sudoku|wordlist|book|settings|eval|http|dbdate|skin|registry|catalogue|gamesettings|positions> [seconds]}
seconds=${2:-60}
bash scripts/deps.sh
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DKELVARA_FUZZ=ON -DKELVARA_SANITIZE=ON -DKELVARA_TESTS=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" > /dev/null
cmake --build build/fuzz --target "${name}_fuzz" -- -j"${FUZZ_JOBS:-4}"
corpus=build/fuzz/corpus/$name
mkdir -p "$corpus" "build/fuzz/findings/$name"
# Real files as seeds, so the fuzzer starts past the headers.
case "$name" in
  ini) cp data/app/Settings.ini "$corpus/seed-Settings.ini" ;;
  pe) cmake --build build/fuzz --target kelvara_language > /dev/null
      cp build/fuzz/lang/0.dll "$corpus/seed-0.dll" ;;
  rtf) for f in games/*/data/Instructions.rtf; do cp "$f" "$corpus/seed-$(basename "$(dirname "$(dirname "$f")")").rtf"; done ;;
  karnow) cp games/karnow/data/Level*.txt "$corpus/" ;;
  sudoku) printf 'Sudoku|2.1\r\n4242|0|95.5|True|False|1\r\n1|4|1|4|1|2|3|4|3|4|1|2|2|1|4|3|4|3|2|1\r\n1|4|1|4|1|2|0|0|0|0|0|0|0|0|0|0|0|0|0|0\r\n1|4|1|4|1|2|3|0|0|0|0|0|0|0|0|0|0|0|0|4\r\n\r\n' \
        > "$corpus/seed-4x4.sav" ;;
  wordlist) for g in caddon mirrox feltrip; do for f in games/$g/data/words*.txt; do cp "$f" "$corpus/seed-$g-$(basename "$f")"; done; done ;;
  book) find games/reading/data/books -type f -name '*.txt' -exec cp {} "$corpus/" \; ;;
  settings) for f in games/*/data/GameSettings.ini; do cp "$f" "$corpus/seed-$(basename "$(dirname "$(dirname "$f")")").ini"; done ;;
  eval) printf '17*4-36/9+12' > "$corpus/seed-sum"; printf '(2^3^2)\\5%%7+sqr(16)-factorial(5)*sin(0)' > "$corpus/seed-all" ;;
  http) printf 'HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK' > "$corpus/seed-length"
        printf 'HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2;x\r\nOK\r\n0\r\n\r\n' > "$corpus/seed-chunked"
        printf 'HTTP/1.0 500 Server Error\nServer: x\n\nbody until the close' > "$corpus/seed-close" ;;
  dbdate) printf '2024-03-31 01:30:00' > "$corpus/seed-skipped"; printf '1999-12-31' > "$corpus/seed-day" ;;
  skin) for f in data/app/skins/*/Skin.ini; do cp "$f" "$corpus/seed-$(basename "$(dirname "$f")").ini"; done ;;
  registry) printf '[Classes]\r\nVostic.GameArea=libVostic.so\r\nPindle.VarnelButton=../libPindle.so\r\n' > "$corpus/seed-registry" ;;
  catalogue) for f in games/*/data/GameSettings.ini; do
               g=$(basename "$(dirname "$(dirname "$f")")"); c=$(grep -i '^category=' "$f" | head -1 | cut -d= -f2 | tr -d '\r')
               { cat "$f"; printf '@CAT@'; cat "data/app/Categories/$c.ini" 2>/dev/null || true; } > "$corpus/seed-$g"; done ;;
  gamesettings) i=0; for g in vostic lurren gandry mirrox feltrip caddon reading karnow hoskel yarrik ompher; do
                  { printf "\\$(printf %03o $i)\\001"; cat "games/$g/data/GameSettings.ini"; } > "$corpus/seed-$g"; i=$((i+1)); done ;;
  positions) printf '\000120' > "$corpus/seed-mirrox"; printf '\001 7 ' > "$corpus/seed-caddon"
             printf '\002How Bread Is Made\n40' > "$corpus/seed-reading" ;;
esac
case "$name" in
  ini|settings|skin|registry|catalogue|gamesettings|dbdate|positions) max_len=65536 ;;
  eval) max_len=262144 ;;
  *) max_len=2097152 ;;
esac
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
exec "build/fuzz/fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
  -artifact_prefix="build/fuzz/findings/$name/" "$corpus"
