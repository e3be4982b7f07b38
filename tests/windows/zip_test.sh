#!/usr/bin/env bash
# The Windows zip (scripts/package-windows.sh puts it in the Windows build), unpacked in a folder
# of its own, plays the show in real time under wine, its music through waveOut into a sound
# server's sink that plays into nothing, and ends at its time with status 0.
# Usage: zip_test.sh WINDOWS_BUILD
set -u
WINDOWS_BUILD=$(realpath "$1")
source "$(dirname "$0")/show_session.sh"
zip=$WINDOWS_BUILD/zumaro-windows-x64.zip
[ -f "$zip" ] || skip "no $zip (scripts/package-windows.sh $WINDOWS_BUILD makes it)"
need unzip pulseaudio pactl

# A private sound server with one sink that plays into nothing.
export XDG_RUNTIME_DIR="$WORK" PULSE_SERVER="unix:$WORK/pulse.socket"
HOME="$WORK" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L module-null-sink -L "module-native-protocol-unix socket=$WORK/pulse.socket auth-anonymous=1" \
    >"$WORK/pulse.log" 2>&1 &
PIDS+=("$!")
wait_for 20 pactl info >/dev/null 2>&1 || fail "the sound server did not start: $(cat "$WORK/pulse.log")"

unzip -q "$zip" -d "$WORK/unpacked"
use_wine_display
start_windows_program "$WORK/unpacked/zumaro/zumaro.exe" --no-launcher --windowed --until 6
playing() { pactl list short sink-inputs 2>/dev/null | grep -q .; }
wait_for 60 playing || fail "the music never reached the sound server: $(cat "$WORK/err")"
wait_zumaro 120 || fail "the show did not end at its time"
[ "$ZUMARO_STATUS" = 0 ] || fail "the show ended with status $ZUMARO_STATUS: $(cat "$WORK/err")"
echo "the unpacked zip played 6 s of the show, its music through waveOut, status 0"
