#!/usr/bin/env bash
# Stretches of the show captured by zumaro.exe under wine and by the Linux program, frame by
# frame and sample by sample. The sound is the same to the bit. The pictures are the same but
# where the C libraries' sin, cos, pow, exp and atan2 round differently (msvcrt's against
# glibc's): a vertex moves by a fraction of a pixel and an edge takes the next pixel, so a few
# pixels of a frame change, some of them fully. Over the whole show at 800x600 that is at most
# 2.7 % of a frame's pixels (Neurones' filaments); a missing layer, texture or blend changes far
# more.
# Usage: capture_test.sh WINDOWS_BUILD LINUX_BUILD CAPTURE_DIFF
set -u
WINDOWS_BUILD=$(realpath "$1")
LINUX_BUILD=$(realpath "$2")
CAPTURE_DIFF=$(realpath "$3")
source "$(dirname "$0")/show_session.sh"

# Show time from, to (seconds): one stretch in each of several scenes.
STRETCHES=("12 13" "62 63" "100 101" "150 151")
SIZE=640x480
FPS=10
LIMITS=(--max-channel 255 --max-pixels 40 --max-sample 0)

start_desktop
status=0
for stretch in "${STRETCHES[@]}"; do
    read -r from to <<<"$stretch"
    stretch_options=(--fps "$FPS" --start "$from" --until "$to" --size "$SIZE")
    mkdir "$WORK/linux" "$WORK/windows"
    (cd "$LINUX_BUILD" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        ./zumaro --capture "$WORK/linux" "${stretch_options[@]}") >/dev/null 2>&1 ||
        fail "the Linux capture of $from-$to s failed"
    start_windows_program "$WINDOWS_BUILD/zumaro.exe" --capture "$WORK/windows" "${stretch_options[@]}"
    wait_zumaro 600 || fail "the Windows capture of $from-$to s did not end"
    [ "$ZUMARO_STATUS" = 0 ] ||
        fail "the Windows capture of $from-$to s failed ($ZUMARO_STATUS): $(cat "$WORK/err")"
    echo "== $from-$to s"
    "$CAPTURE_DIFF" "$WORK/linux" "$WORK/windows" "${LIMITS[@]}" || status=1
    rm -rf "$WORK/linux" "$WORK/windows"
done
exit $status
