#!/usr/bin/env bash
# Before the Windows tests: the wine prefix (made once; windows not managed by a window manager,
# which saves each start two seconds), and a wineserver that outlives every test, so no test
# waits for wine's helper processes to let go of its output. Wine's desktop process, which
# starts with them, gets an X display for as long, on which every test's windows show (wine
# draws the windows of all its programs through that process's display driver: without a
# display it would load none, and with a test's own it would die with that test's).
# Usage: start_wine.sh WINDOWS_BUILD
set -u
WINDOWS_BUILD=$1
source "$(dirname "$0")/wine_session.sh"

# Nothing to start without wine or the build: the tests skip themselves.
wine_ready >/dev/null || exit 0
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 || fail "wineboot could not make $WINEPREFIX"
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
        fail "the wine registry refused a value"
fi
wineserver -k >/dev/null 2>&1
stop_session_display
if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$SESSION_DISPLAY" \
        >/dev/null 2>&1 </dev/null &
    echo $! >"$SESSION_XVFB"
    for (( i = 0; i < 200; ++i )); do [ -s "$SESSION_DISPLAY" ] && break; sleep 0.1; done
    [ -s "$SESSION_DISPLAY" ] || fail "Xvfb did not start for wine's desktop"
    export DISPLAY=":$(head -n1 "$SESSION_DISPLAY")"
fi
wineserver -p >/dev/null 2>&1 </dev/null || fail "wineserver did not start"
# Wine's helper processes (services, devices, the desktop) start with the session's first
# program and live as long as the server: started here, they hold /dev/null, not a test's output.
wineboot >/dev/null 2>&1 </dev/null || fail "wine's services did not start"
