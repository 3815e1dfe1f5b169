#!/usr/bin/env bash
# Builds one libFuzzer target with clang, AddressSanitizer and UndefinedBehaviorSanitizer and
# runs it:   bash fuzz/run.sh <ini|pe|rtf> [seconds, default 60]
# Inputs may be large enough to reach slow paths (-max_len); any one input that takes longer
# than -timeout seconds is a finding, as a crash is.
# Findings are written to build/fuzz/findings/<name>/; the corpus grows in build/fuzz/corpus/<name>/.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?usage: bash fuzz/run.sh <ini|pe|rtf> [seconds]}
seconds=${2:-60}
bash scripts/deps.sh
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DKELVARA_FUZZ=ON -DKELVARA_SANITIZE=ON -DKELVARA_TESTS=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" > /dev/null
cmake --build build/fuzz --target "${name}_fuzz"
mkdir -p "build/fuzz/corpus/$name" "build/fuzz/findings/$name"
# Real files as seeds, so the fuzzer starts past the headers.
case "$name" in
  ini) cp data/app/Settings.ini "build/fuzz/corpus/$name/seed-Settings.ini" ;;
  pe) cmake --build build/fuzz --target kelvara_language > /dev/null
      cp build/fuzz/lang/0.dll "build/fuzz/corpus/$name/seed-0.dll" ;;
esac
case "$name" in
  ini) max_len=65536 ;;
  *) max_len=2097152 ;;
esac
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
exec "build/fuzz/fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
  -artifact_prefix="build/fuzz/findings/$name/" "build/fuzz/corpus/$name"
