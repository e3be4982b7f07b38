#!/usr/bin/env bash
# zumaro.exe under wine shows its launcher, and Escape in it ends the program with status 0.
# Usage: launcher_test.sh WINDOWS_BUILD
set -u
WINDOWS_BUILD=$(realpath "$1")
source "$(dirname "$0")/show_session.sh"

need xdotool
use_wine_display
start_windows_program "$WINDOWS_BUILD/zumaro.exe"
LAUNCHER=$(window_named Zumaro 60) || fail "no launcher: $(cat "$WORK/err")"
eval "$(xdotool getwindowgeometry --shell "$LAUNCHER")"
[ "${WIDTH}x$HEIGHT" = 540x320 ] || fail "the launcher is ${WIDTH}x$HEIGHT"
xdotool windowfocus --sync "$LAUNCHER" 2>/dev/null
xdotool key Escape
wait_zumaro 20 || fail "the program still runs after Escape"
[ "$ZUMARO_STATUS" = 0 ] || fail "Escape ended the program with status $ZUMARO_STATUS: $(cat "$WORK/err")"
echo "the launcher showed; Escape ended the program with status 0"
