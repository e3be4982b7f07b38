#!/usr/bin/env bash
# llvmpipe's fence race, shown and cured (see platform/linux/mutex_destroy.cpp), with a test build's
# programs (./test.sh makes build-test):
#   1. flush_storm under the fence probe: the race, within seconds of each run;
#   2. flush_storm_guarded, the same with the platform's cure: no race in as many runs;
#   3. the show's stretches under the probe (tests/stress/show_under_probe.sh).
#
#   scripts/stress-fence-race.sh [--runs N] [--seconds S] [--build DIR]
#
# Exits non-zero when the cure fails (2 or 3 report the race); 1 finding no race says that
# this machine's driver does not have it (or the probe no longer reaches it).
set -uo pipefail
cd "$(dirname "$0")/.."
runs=10
seconds=5
build=build-test
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        *) echo "usage: $0 [--runs N] [--seconds S] [--build DIR]" >&2; exit 2 ;;
    esac
done
stress=$build/tests/stress
probe=$(realpath "$stress/libfence_probe.so") || { echo "no $stress: run ./test.sh first" >&2; exit 2; }
export GALLIUM_DRIVER=llvmpipe SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
err=$(mktemp)
trap 'rm -f "$err"' EXIT

# Runs `program` $runs times under the probe; prints how many runs met the race, and when,
# and leaves that count in $hits.
storm() {
    local program=$1 status start elapsed
    hits=0
    for ((i = 1; i <= runs; ++i)); do
        start=$(date +%s%N)
        LD_PRELOAD="$probe" "$stress/$program" --seconds "$seconds" >/dev/null 2>"$err"
        status=$?
        elapsed=$((($(date +%s%N) - start) / 1000000))
        if [ "$status" = 86 ]; then
            hits=$((hits + 1))
            echo "  $program run $i: the race after $elapsed ms"
        elif [ "$status" != 0 ]; then
            echo "  $program run $i: status $status after $elapsed ms"; cat "$err"
        fi
    done
    echo "$program: the race in $hits of $runs runs of $seconds s"
}

storm flush_storm
storm flush_storm_guarded
guarded_hits=$hits
bash tests/stress/show_under_probe.sh "$build/zumaro" "$probe"
show_status=$?
[ "$guarded_hits" = 0 ] && [ "$show_status" = 0 ]
