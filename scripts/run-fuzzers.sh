#!/usr/bin/env bash
# Builds every libFuzzer target with clang (sanitizers on) and runs each over its seed
# corpus plus a bounded number of generated inputs. Skipped when clang is absent.
# FUZZ_RUNS sets the number of inputs per target (default 20000).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "fuzzers: clang not installed, skipped"
  exit 0
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUMARO_FUZZ=ON -DZUMARO_TESTS=ON >/dev/null
runs=${FUZZ_RUNS:-20000}
root=$(pwd)
while IFS='|' read -r target binary corpus; do
  [ -z "$target" ] && continue
  cmake --build build-fuzz -j"$(nproc)" --target "$target" >/dev/null
  work=$(mktemp -d)
  echo "fuzz $target: $runs inputs"
  (cd "$work" && "$binary" -runs="$runs" -max_len=65536 "$work" "$root/$corpus" 2>&1 | tail -3) || { echo "fuzz $target FAILED"; exit 1; }
  rm -rf "$work"
done < build-fuzz/fuzzers.txt
