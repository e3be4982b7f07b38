#!/usr/bin/env bash
# Runs the show over and over, two runs at a time beside a CPU hog, and reports every run that
# did not end with status 0 (its stretch, its mode and the signal that ended it).
#
#   scripts/stress-show.sh [--runs N] [--build DIR] [--probe] [--results DIR]
#
# Each run is a stretch of the show (its start and length drawn in turn from the whole show),
# either captured (640x480, 800x600 or 1024x768, 5 or 10 frames a second) or played in real
# time in a window with the music going to SDL's dummy audio device. The allocator checks its
# heap on every call (glibc's malloc debugging, freed memory filled with a pattern).
# --probe preloads the fence probe of a test build (build-test/tests/stress) instead: it
# widens the window of llvmpipe's fence race and reports it (status 86) rather than waiting
# for the rare crash. Each failed run's output stays in the results folder.
set -uo pipefail
cd "$(dirname "$0")/.."
runs=200
build=build
probe=
results=stress-runs
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        --probe) probe=build-test/tests/stress/libfence_probe.so; shift ;;
        --results) results=$2; shift 2 ;;
        *) echo "usage: $0 [--runs N] [--build DIR] [--probe] [--results DIR]" >&2; exit 2 ;;
    esac
done
zumaro=$(realpath "$build/zumaro") || { echo "no $build/zumaro: build the show first" >&2; exit 2; }
if [ -n "$probe" ]; then
    probe=$(realpath "$probe") || { echo "no fence probe: build the tests first (./test.sh)" >&2; exit 2; }
fi
mkdir -p "$results"
results=$(realpath "$results")
export GALLIUM_DRIVER=llvmpipe SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

if [ -n "$probe" ]; then
    preload=$probe
    checks=()
else
    preload=$(ldconfig -p | awk '/libc_malloc_debug.so.0/ { print $NF; exit }')
    checks=(MALLOC_CHECK_=3 MALLOC_PERTURB_=165)
fi

# The CPU hog: one busy loop per core, lowest priority is not asked for.
hogs=()
for _ in $(seq "$(nproc)"); do
    bash -c 'while :; do :; done' &
    hogs+=($!)
done
trap 'kill "${hogs[@]}" 2>/dev/null' EXIT

# The run of number $1: prints its description; its status goes to $results/status.$1.
sizes=(640x480 800x600 1024x768)
show_seconds=$("$zumaro" --scenes 2>/dev/null | awk 'END { print $3 }')
[ -n "$show_seconds" ] || { echo "$zumaro --scenes gave no show length" >&2; exit 1; }
stretch() {
    local n=$1 length start size mode args
    size=${sizes[$((n % 3))]}
    if [ $((n % 4)) = 3 ]; then
        mode=realtime; length=5
        start=$(awk -v n="$n" -v end="$show_seconds" -v len="$length" 'BEGIN { printf "%.2f", (n * 37.3) % (end - len) }')
        args=(--windowed --size "$size" --start "$start" --until "$(awk -v s="$start" -v l="$length" 'BEGIN { print s + l }')")
    else
        mode=capture; length=12
        start=$(awk -v n="$n" -v end="$show_seconds" -v len="$length" 'BEGIN { printf "%.2f", (n * 23.7) % (end - len) }')
        args=(--size "$size" --start "$start" --until "$(awk -v s="$start" -v l="$length" 'BEGIN { print s + l }')"
              --capture "$results/frames.$n" --fps $((n % 2 ? 5 : 10)))
    fi
    echo "$mode ${args[*]}"
    (cd "$(dirname "$zumaro")" && env LD_PRELOAD="$preload" "${checks[@]}" \
        "$zumaro" --no-launcher "${args[@]}" >"$results/out.$n" 2>"$results/err.$n")
    echo $? >"$results/status.$n"
    rm -rf "$results/frames.$n"
}

failures=0
start_time=$SECONDS
for ((n = 0; n < runs; n += 2)); do
    pair=()
    for k in "$n" $((n + 1)); do
        if ((k < runs)); then
            stretch "$k" >"$results/desc.$k" &
            pair+=($!)
        fi
    done
    wait "${pair[@]}"
    for k in "$n" $((n + 1)); do
        ((k < runs)) || continue
        status=$(cat "$results/status.$k")
        if [ "$status" = 0 ]; then
            rm -f "$results/out.$k" "$results/err.$k" "$results/desc.$k" "$results/status.$k"
            continue
        fi
        failures=$((failures + 1))
        signal=""
        if ((status > 128)); then signal=" (signal $(kill -l $((status - 128))))"; fi
        echo "run $k: $(head -n 1 "$results/desc.$k"): status $status$signal"
        tail -n 3 "$results/err.$k" | sed 's/^/    /'
    done
done
echo "$runs runs in $((SECONDS - start_time)) s: $failures ended with a non-zero status"
[ "$failures" = 0 ]
