#!/usr/bin/env bash
# Builds every libFuzzer target with clang (sanitizers on) and runs each one. Skipped when
# clang is absent.
#
#   scripts/run-fuzzers.sh [TARGET...]
#       The short run of ./test.sh: each target (all of them, or those named) over its seeds (every finding kept so far
#       among them), then generated inputs until FUZZ_RUNS inputs (default 20000) or
#       FUZZ_SECONDS seconds (default 240) have passed, whichever comes first. Only a failing
#       input is kept, as build-fuzz/findings/<target>-crash-<hash> (or leak-, timeout-, oom-).
#
#   scripts/run-fuzzers.sh --long SECONDS [--dir DIR] [TARGET...]
#       Each target (all of them, or those named) for SECONDS seconds, one after the other, one
#       fuzzing process at a time. DIR (default fuzz-runs) keeps, between runs:
#         DIR/corpus/<target>/    the inputs found so far, the start of the next run
#         DIR/findings/<target>/  every input that crashed, leaked, hung or ran out of memory
#         DIR/logs/<target>.log   the run's log; its last line gives the inputs executed
#       A finding does not end the run; the script ends with status 1 when a target has any. Keep each one as a fixture before fixing it: copy it
#       into the target's kept inputs under tests/ (its seed folder in the source tree, listed
#       in build-fuzz/fuzzers.txt), which the short run replays, or write a test from it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

long=""
dir="$root/fuzz-runs"
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --long) long="$2"; shift 2 ;;
    --dir) dir=$(realpath -m "$2"); shift 2 ;;
    -*) echo "usage: $0 [--long SECONDS [--dir DIR]] [TARGET...]" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ -n "$long" ] && ! [[ "$long" =~ ^[1-9][0-9]*$ ]]; then
  echo "--long wants a number of seconds" >&2
  exit 2
fi

if ! command -v clang++ >/dev/null; then
  echo "fuzzers: clang not installed, skipped"
  exit 0
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUMARO_FUZZ=ON -DZUMARO_TESTS=ON >/dev/null

# Whether the target is one of those asked for (all when none is named).
wanted() {
  [ ${#targets[@]} -eq 0 ] && return 0
  local t
  for t in "${targets[@]}"; do [ "$t" = "$1" ] && return 0; done
  return 1
}

short_run() { # target binary max_len seed folders...
  local target=$1 binary=$2 max_len=$3
  shift 3
  local work start status=0
  work=$(mktemp -d)
  start=$SECONDS
  mkdir -p "$root/build-fuzz/findings"
  echo "fuzz $target: ${FUZZ_RUNS:-20000} inputs or ${FUZZ_SECONDS:-240} s"
  (cd "$work" && "$binary" -runs="${FUZZ_RUNS:-20000}" -max_total_time="${FUZZ_SECONDS:-240}" \
    -max_len="$max_len" -artifact_prefix="$root/build-fuzz/findings/$target-" "$work" "$@" 2>&1 |
    tail -3) || status=1
  rm -rf "$work"
  echo "fuzz $target: $((SECONDS - start)) s"
  [ $status -eq 0 ] || { echo "fuzz $target FAILED"; exit 1; }
}

long_run() { # target binary max_len seed folders...
  local target=$1 binary=$2 max_len=$3
  shift 3
  local corpus="$dir/corpus/$target" findings="$dir/findings/$target" log="$dir/logs/$target.log"
  local work
  mkdir -p "$corpus" "$findings" "$dir/logs"
  work=$(mktemp -d)
  echo "fuzz $target: $long s, corpus $corpus"
  # Fork mode with one job: a single fuzzing process, started again after each finding. It
  # runs in an empty folder, as the short run does (a file name in an input may reach the disk).
  (cd "$work" && "$binary" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -timeout=30 -max_total_time="$long" -max_len="$max_len" -artifact_prefix="$findings/" \
    "$corpus" "$@" >"$log" 2>&1) || true
  rm -rf "$work"
  echo "fuzz $target: $(grep -a '^#[0-9]' "$log" | tail -1)"
  local count
  count=$(find "$findings" -type f | wc -l)
  echo "fuzz $target: $count findings in $findings"
  [ "$count" -eq 0 ] || found=1
}

found=0
while IFS='|' read -r target binary max_len seeds; do
  [ -z "$target" ] && continue
  wanted "$target" || continue
  IFS='|' read -r -a seed_dirs <<<"$seeds"
  cmake --build build-fuzz -j"$(nproc)" --target "$target" >/dev/null
  if [ -n "$long" ]; then
    long_run "$target" "$binary" "$max_len" "${seed_dirs[@]}"
  else
    short_run "$target" "$binary" "$max_len" "${seed_dirs[@]}"
  fi
done <build-fuzz/fuzzers.txt
exit $found
