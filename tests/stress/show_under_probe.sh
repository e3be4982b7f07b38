#!/usr/bin/env bash
# Show stretches under the fence probe: captures whose off-screen picture fills the window, and
# a real-time full-screen run whose picture is scaled with bars. Any report of the fence race
# (status 86, with the stack that freed the fence) fails the test.
# Usage: show_under_probe.sh ZUMARO FENCE_PROBE
set -u
ZUMARO=$(realpath "$1")
PROBE=$(realpath "$2")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$(dirname "$ZUMARO")"

failed=0
run() {
    local status
    LD_PRELOAD="$PROBE" "$ZUMARO" --no-launcher "$@" >"$WORK/out" 2>"$WORK/err"
    status=$?
    echo "zumaro $*: status $status"
    if [ "$status" != 0 ]; then
        cat "$WORK/err"
        failed=1
    fi
}
run --size 640x480 --start 138.8 --until 145 --capture "$WORK/small" --fps 5
run --size 1024x768 --start 138.8 --until 145 --capture "$WORK/large" --fps 5
run --size 800x600 --start 52 --until 55
exit $failed
