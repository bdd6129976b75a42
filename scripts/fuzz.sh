#!/usr/bin/env bash
# Fuzzes the message handler for 60 s, seeded with the unit tests' chunk
# sequences, in its own clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer. Fails on any crash, leak or sanitizer report;
# the input that caused it is kept in fuzz/regressions/, which the unit
# tests replay.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-fuzz
seconds=${FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMIRVON_FUZZ=ON -DMIRVON_SANITIZE=ON \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
cmake --build "$dir" -j 8 --target fuzz_messages fuzz_seeds

root=$PWD
corpus=$root/$dir/fuzz-corpus
artifacts=$root/$dir/fuzz-artifacts
work=$root/$dir/fuzz-run  # the client's working folder
rm -rf "$artifacts" "$work"
mkdir -p "$corpus" "$artifacts" "$work"
ln -s /dev/null "$work/client.log"
"$dir/fuzz/fuzz_seeds" "$corpus"

status=0
(cd "$work" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$root/$dir/fuzz/fuzz_messages" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
  -dict="$root/fuzz/messages.dict" -artifact_prefix="$artifacts/" "$corpus" "$root/fuzz/regressions") ||
  status=$?

found=0
for input in "$artifacts"/*; do
  [ -e "$input" ] || continue
  cp "$input" fuzz/regressions/
  echo "fuzz: kept $(basename "$input") in fuzz/regressions/" >&2
  found=1
done
if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
  echo "fuzz: failed (status $status)" >&2
  exit 1
fi
echo "fuzz: no findings in ${seconds} s"
