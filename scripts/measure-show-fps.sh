#!/usr/bin/env bash
# The show's frame rate per scene, for a before/after table: each revision built in Release
# (in its own folder under the results folder) and the whole show played in real time in a
# 1024x768 window with --stats, the music going to the dummy sound device, off screen on
# Mesa's llvmpipe, the runs of the revisions taking turns; then bench/frame_cost of each
# (every frame drawn, against a full-screen quad measured in the same run). Real-time figures mean something only on a quiet machine: nothing else
# running, the same power settings for every run.
#
#   scripts/measure-show-fps.sh [--runs N] [--results DIR] REVISION...
#
# e.g. scripts/measure-show-fps.sh f67e838 smooth   (a revision is anything git checks out).
# Prints every run's --stats table and frame_cost's; each also stays in the results folder.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=2
results=${TMPDIR:-/tmp}/zumaro-fps
revisions=()
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --results) results=$2; shift 2 ;;
        -*) echo "usage: $0 [--runs N] [--results DIR] REVISION..." >&2; exit 2 ;;
        *) revisions+=("$1"); shift ;;
    esac
done
[ ${#revisions[@]} -gt 0 ] || { echo "usage: $0 [--runs N] [--results DIR] REVISION..." >&2; exit 2; }
mkdir -p "$results"
results=$(realpath "$results")
export GALLIUM_DRIVER=llvmpipe SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# A Release build of the show and of frame_cost for each revision, from a worktree of its own.
for rev in "${revisions[@]}"; do
    tree="$results/$rev"
    [ -d "$tree" ] || git worktree add --detach "$tree" "$rev" >/dev/null
    # A revision from before the bench gets this tree's copy (it uses only what every one has).
    [ -d "$tree/bench/frame_cost" ] || cp -r bench/frame_cost "$tree/bench/"
    cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release -DZUMARO_BENCH=ON >/dev/null
    cmake --build "$tree/build" -j"$(nproc)" --target zumaro frame_cost >/dev/null
done

for run in $(seq "$runs"); do
    for rev in "${revisions[@]}"; do
        out="$results/stats-$rev-$run.txt"
        (cd "$results/$rev/build" &&
            ./zumaro --no-launcher --windowed --size 1024x768 --stats) >"$out" 2>&1
        echo "== $rev, run $run: zumaro --stats"
        sed -n '/^scene/,$p' "$out"
    done
done
for rev in "${revisions[@]}"; do
    out="$results/frame_cost-$rev.txt"
    (cd "$results/$rev/build" && ./bench/frame_cost/frame_cost) >"$out" 2>&1
    echo "== $rev: frame_cost"
    cat "$out"
done
echo "(the worktrees stay in $results: git worktree remove each when done)"
