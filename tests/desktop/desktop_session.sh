# Sourced by the desktop tests: a private X display with a window manager, the program run on
# it, and the clean-up. Every process started here is ended by its own id.

# Skips the test (ctest reads status 77) when a tool is missing.
need() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null ||
            { echo "SKIPPED: $tool is not installed (the test dependencies of ./test.sh)"; exit 77; }
    done
}

# Fails the test; with KEEP=DIR its files and a picture of the desktop are kept in DIR.
fail() {
    echo "FAILED: $*"
    if [ -n "${KEEP:-}" ]; then
        "$DESKTOP_SHOT" "$WORK/failure.png" 2>/dev/null
        cp -r "$WORK" "$KEEP"
    fi
    exit 1
}

WORK=$(mktemp -d)
PIDS=()
cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command that follows to succeed.
wait_for() {
    local limit=$(( $1 * 10 )) i
    shift
    for (( i = 0; i < limit; ++i )); do "$@" && return 0; sleep 0.1; done
    return 1
}

# Xvfb on the first free display number, openbox on it; DISPLAY and XVFB_PID are set.
start_desktop() {
    need Xvfb openbox xdotool xprop
    : > "$WORK/display"
    Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$WORK/display" \
        >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    PIDS+=("$XVFB_PID")
    wait_for 20 test -s "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$(head -n1 "$WORK/display")"
    openbox >"$WORK/openbox.log" 2>&1 &
    PIDS+=("$!")
    wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        fail "openbox did not start on $DISPLAY: $(cat "$WORK/openbox.log" "$WORK/xvfb.log")"
}

# Starts the program from its own directory (next to Zumaro.zob) on the X display;
# ZUMARO_PID is set, its output goes to $WORK/out and $WORK/err.
start_zumaro() {
    (cd "$(dirname "$ZUMARO")" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        GALLIUM_DRIVER=llvmpipe "$ZUMARO" "$@") >"$WORK/out" 2>"$WORK/err" &
    ZUMARO_PID=$!
    PIDS+=("$ZUMARO_PID")
}

# Whether process $1 has ended (a child that ended stays a zombie until it is waited for).
ended() {
    local state
    state=$(sed -E 's/.*\) (.).*/\1/' "/proc/$1/stat" 2>/dev/null)
    [[ -z "$state" || "$state" == Z ]]
}

# Waits up to $1 seconds for the program to end; sets ZUMARO_STATUS (empty when it did not).
wait_zumaro() {
    ZUMARO_STATUS=
    wait_for "$1" ended "$ZUMARO_PID" || return 1
    wait "$ZUMARO_PID"
    ZUMARO_STATUS=$?
}

# The id of the program's visible window named exactly $1, waiting up to $2 seconds for it
# (not once the program has ended).
window_named() {
    local id i
    for (( i = 0; i < $2 * 10; ++i )); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        ended "$ZUMARO_PID" && return 1
        sleep 0.1
    done
    return 1
}
