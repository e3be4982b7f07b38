#!/usr/bin/env bash
# The sound device goes away mid-show (its sound server is killed): the show plays on silent
# and ends at its time with status 0, no hang. Needs no X display.
# Usage: audio_loss_test.sh ZUMARO DESKTOP_SHOT
set -u
ZUMARO=$(realpath "$1")
DESKTOP_SHOT=$(realpath "$2")
source "$(dirname "$0")/desktop_session.sh"
need pulseaudio pactl

# A private sound server with one sink that plays into nothing.
export XDG_RUNTIME_DIR="$WORK" HOME="$WORK" PULSE_SERVER="unix:$WORK/pulse.socket"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no -L module-null-sink \
    -L "module-native-protocol-unix socket=$WORK/pulse.socket auth-anonymous=1" \
    >"$WORK/pulse.log" 2>&1 &
PULSE_PID=$!
PIDS+=("$PULSE_PID")
wait_for 20 pactl info >/dev/null 2>&1 || fail "the sound server did not start: $(cat "$WORK/pulse.log")"

(cd "$(dirname "$ZUMARO")" && exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=pulseaudio \
    GALLIUM_DRIVER=llvmpipe "$ZUMARO" --no-launcher --windowed --until 4) >"$WORK/out" 2>"$WORK/err" &
ZUMARO_PID=$!
PIDS+=("$ZUMARO_PID")
playing() { pactl list short sink-inputs 2>/dev/null | grep -q .; }
wait_for 120 playing || fail "the music never reached the sound server: $(cat "$WORK/err")"
kill -9 "$PULSE_PID"
wait "$PULSE_PID" 2>/dev/null
start=$SECONDS
wait_zumaro 120 || fail "the show did not end after its sound device went away"
echo "ended $(( SECONDS - start )) s after the sound server went away, status $ZUMARO_STATUS"
[ "$ZUMARO_STATUS" = 0 ] || fail "status $ZUMARO_STATUS: $(cat "$WORK/err")"
echo "PASSED"
