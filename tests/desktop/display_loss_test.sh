#!/usr/bin/env bash
# The X server stops under a running show: the program ends within a few seconds with status 1
# and one line on stderr; a capture it was writing is left complete.
# Usage: display_loss_test.sh ZUMARO DESKTOP_SHOT
set -u
ZUMARO=$(realpath "$1")
DESKTOP_SHOT=$(realpath "$2")
source "$(dirname "$0")/desktop_session.sh"

# Stops the X server under the running program and checks how the program ends.
lose_display() {
    kill "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null
    local start=$SECONDS
    wait_zumaro 10 || fail "$1: still running 10 s after the X server stopped"
    echo "$1: ended $(( SECONDS - start )) s after the X server stopped, status $ZUMARO_STATUS"
    [ "$ZUMARO_STATUS" = 1 ] || fail "$1: status $ZUMARO_STATUS, 1 expected"
    grep -q "connection to display .* was lost" "$WORK/err" || fail "$1: no message: $(cat "$WORK/err")"
    [ "$(grep -c . "$WORK/err" | tr -d ' ')" -le 2 ] || fail "$1: more than the message: $(cat "$WORK/err")"
}

# Full screen, the default (the desktop has no 800 x 600 mode, so it is covered and scaled).
start_desktop
start_zumaro --size 800x600
[ -n "$(window_named Zumaro 60)" ] || fail "no show window: $(cat "$WORK/err")"
sleep 1
lose_display "full screen"

# A capture on the display: every frame file whole, the WAV file's sizes written.
start_desktop
capture="$WORK/capture"
start_zumaro --capture "$capture" --fps 10
wait_for 120 test -e "$capture/frame_000003.png" || fail "the capture wrote no frames: $(cat "$WORK/err")"
lose_display "capture"
wav="$capture/output.wav"
riff=$(od -An -tu4 -j4 -N4 "$wav" | tr -d ' ')
[ "$riff" = $(( $(stat -c %s "$wav") - 8 )) ] || fail "output.wav: RIFF size $riff, file $(stat -c %s "$wav")"
for frame in "$capture"/frame_*.png; do
    [ "$(tail -c 8 "$frame" | od -An -tx1 | tr -d ' \n')" = 49454e44ae426082 ] ||
        fail "$frame is cut short"
done
echo "PASSED"
