#!/usr/bin/env bash
# Without Zumaro.zob beside it, zumaro.exe under wine reports what the Linux program reports, in
# the same words, and ends with the same status.
# Usage: missing_archive_test.sh WINDOWS_BUILD LINUX_ZUMARO
set -u
WINDOWS_BUILD=$(realpath "$1")
LINUX_ZUMARO=$(realpath "$2")
source "$(dirname "$0")/show_session.sh"

# Each program alone in a folder of its own.
mkdir "$WORK/linux" "$WORK/windows"
cp "$LINUX_ZUMARO" "$WORK/linux/"
cp "$WINDOWS_BUILD/zumaro.exe" "$WINDOWS_BUILD/orvalis.dll" "$WORK/windows/"
(cd "$WORK/linux" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./zumaro --no-launcher --windowed) \
    >/dev/null 2>"$WORK/linux.err"
linux_status=$?
linux_report=$(grep -a "Erreur Fatale" "$WORK/linux.err")
[ -n "$linux_report" ] || fail "the Linux program reported nothing: $(cat "$WORK/linux.err")"

need xdotool
use_wine_display
start_windows_program "$WORK/windows/zumaro.exe" --no-launcher --windowed
# The report's box waits for its OK.
BOX=$(window_named "Erreur Fatale qui tue!" 60) || fail "no box: $(cat "$WORK/err")"
xdotool windowfocus --sync "$BOX" 2>/dev/null
xdotool key Return
wait_zumaro 20 || fail "the program still runs after the box was closed"
windows_report=$(tr -d '\r' <"$WORK/err" | grep -a "Erreur Fatale")
[ "$windows_report" = "$linux_report" ] ||
    fail "Windows reported \"$windows_report\", Linux \"$linux_report\""
[ "$ZUMARO_STATUS" = "$linux_status" ] ||
    fail "Windows ended with status $ZUMARO_STATUS, Linux with $linux_status"
echo "both: \"$linux_report\", status $linux_status"
