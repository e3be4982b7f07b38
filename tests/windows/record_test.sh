#!/usr/bin/env bash
# zumaro.exe is built without video recording: --record is refused on the command line with the
# reason and the usage, status 2, and no file is written.
# Usage: record_test.sh WINDOWS_BUILD
set -u
WINDOWS_BUILD=$(realpath "$1")
source "$(dirname "$0")/show_session.sh"

start_windows_program "$WINDOWS_BUILD/zumaro.exe" --record "$WORK/show.mp4"
wait_zumaro 60 || fail "the program still runs"
[ "$ZUMARO_STATUS" = 2 ] || fail "status $ZUMARO_STATUS, not 2: $(cat "$WORK/err")"
grep -q "zumaro: this program is built without video recording: no --record" "$WORK/err" ||
    fail "no reason given: $(cat "$WORK/err")"
grep -q "^Usage: zumaro" "$WORK/err" || fail "no usage: $(cat "$WORK/err")"
ls "$WORK"/show.mp4* >/dev/null 2>&1 && fail "a video file was written"
echo "--record refused: $(grep -a "zumaro:" "$WORK/err" | tr -d '\r')"
