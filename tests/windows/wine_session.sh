# Sourced by the Windows tests: the Windows build's programs run under wine, in a wine prefix of
# the Windows build's own (<windows build>/wine) with one long-lived wineserver for all of them
# (started by windows_wine_start, ended by windows_wine_stop). Every process started here is
# ended by its own id.
# WINDOWS_BUILD must be set to the Windows build folder before sourcing.

# Skips the test (ctest reads status 77) when something it needs is not here.
skip() {
    echo "SKIPPED: $*"
    exit 77
}
declare -F fail >/dev/null || fail() {
    echo "FAILED: $*"
    exit 1
}

# Whether wine and the Windows build are here; the reason why not on stdout.
wine_ready() {
    if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
        echo "wine is not installed (the Windows dependencies of ./test.sh)"
        return 1
    fi
    if [ ! -f "$WINDOWS_BUILD/CMakeCache.txt" ]; then
        echo "no Windows build in $WINDOWS_BUILD (scripts/build-windows.sh --tests makes it)"
        return 1
    fi
}

export WINEPREFIX=$WINDOWS_BUILD/wine
# The X display of wine's desktop process (start_wine.sh): its number, and its server's id.
SESSION_DISPLAY=$WINEPREFIX/session-display
SESSION_XVFB=$WINEPREFIX/session-xvfb.pid

# Ends the desktop process's X server, by its id, when there is one.
stop_session_display() {
    if [ -s "$SESSION_XVFB" ]; then kill "$(cat "$SESSION_XVFB")" 2>/dev/null; fi
    rm -f "$SESSION_XVFB" "$SESSION_DISPLAY"
}

# The show's tests put their programs on the desktop process's display: wine draws every window
# of its server through that process's display driver, on that display alone.
use_wine_display() {
    [ -s "$SESSION_DISPLAY" ] ||
        skip "no X display for wine's desktop (no Xvfb, or windows_wine_start did not run)"
    export DISPLAY=":$(head -n1 "$SESSION_DISPLAY")"
}
# No debugging chatter, and no offer to install wine's .NET and HTML engines.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# llvmpipe's fence race (README, "Stress") cannot be cured inside a Windows program: the GL
# driver is the host's Mesa in wine's own Linux process, out of reach of our
# pthread_mutex_destroy. Rasterizing on the drawing thread alone leaves no worker to race with.
export LP_NUM_THREADS=0 GALLIUM_DRIVER=llvmpipe

# The show's tests source tests/desktop/desktop_session.sh first (its display, waits and clean-up)
# and start the Windows program with this: ZUMARO_PID is set, the output goes to $WORK/out and
# $WORK/err (files: wine's helpers may hold a pipe open long after the program has ended).
start_windows_program() {
    local program=$1
    shift
    (cd "$(dirname "$program")" && exec wine "$program" "$@") >"$WORK/out" 2>"$WORK/err" &
    ZUMARO_PID=$!
    PIDS+=("$ZUMARO_PID")
}
