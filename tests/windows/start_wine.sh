#!/usr/bin/env bash
# Before the Windows tests: the wine prefix (made once; windows not managed by a window manager,
# which saves each start two seconds), and a wineserver that outlives every test, so no test
# waits for wine's helper processes to let go of its output.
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
wineserver -p >/dev/null 2>&1 </dev/null || fail "wineserver did not start"
# Wine's helper processes (services, devices) start with the session's first program and live
# as long as the server: started here, they hold /dev/null, not a test's output.
wineboot >/dev/null 2>&1 </dev/null || fail "wine's services did not start"
