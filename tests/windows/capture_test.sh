#!/usr/bin/env bash
# Stretches of the show captured by zumaro.exe under wine and by the Linux program, frame by
# frame and sample by sample, the last one a session of the tool mode driven by keys. The sound
# is the same to the bit. The pictures are the same but where the C libraries' sin, cos, pow,
# exp and atan2 round differently (msvcrt's against glibc's): a vertex moves by a fraction of a
# pixel and an edge takes the next pixel, so a few pixels of a frame change, some of them fully.
# Over the whole show at 800x600 that is at most 2.7 % of a frame's pixels (Neurones'
# filaments); a missing layer, texture or blend changes far more.
# Usage: capture_test.sh WINDOWS_BUILD LINUX_BUILD CAPTURE_DIFF
set -u
WINDOWS_BUILD=$(realpath "$1")
LINUX_BUILD=$(realpath "$2")
CAPTURE_DIFF=$(realpath "$3")
source "$(dirname "$0")/show_session.sh"

# The tool mode's keys from a script: the pause, seeks, a scene's start, a loop and the
# timeline, which the program draws over the show.
printf '%s\n' "30.4 P" "30.7 P" "31 Right" "31.3 7" "31.5 [" "32 ]" "32 L" "33 F1" \
    "33.5 Escape" >"$WORK/keys.txt"
# One stretch in each of several scenes, then the session of keys.
RUNS=("--start 12 --until 13" "--start 62 --until 63" "--start 100 --until 101"
      "--start 150 --until 151" "--start 30 --tool --keys $WORK/keys.txt")
SIZE=640x480
FPS=10
LIMITS=(--max-channel 255 --max-pixels 40 --max-sample 0)

use_wine_display
status=0
for run in "${RUNS[@]}"; do
    read -r -a options <<<"$run"
    options+=(--fps "$FPS" --size "$SIZE")
    mkdir "$WORK/linux" "$WORK/windows"
    (cd "$LINUX_BUILD" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        ./zumaro --capture "$WORK/linux" "${options[@]}") >/dev/null 2>&1 ||
        fail "the Linux capture of $run failed"
    start_windows_program "$WINDOWS_BUILD/zumaro.exe" --capture "$WORK/windows" "${options[@]}"
    wait_zumaro 600 || fail "the Windows capture of $run did not end"
    [ "$ZUMARO_STATUS" = 0 ] ||
        fail "the Windows capture of $run failed ($ZUMARO_STATUS): $(cat "$WORK/err")"
    echo "== $run"
    "$CAPTURE_DIFF" "$WORK/linux" "$WORK/windows" "${LIMITS[@]}" || status=1
    rm -rf "$WORK/linux" "$WORK/windows"
done
exit $status
