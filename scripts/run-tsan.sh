#!/usr/bin/env bash
# Builds the ThreadSanitizer configuration (clang, build-tsan) and plays the show under it:
# its start-up, stretches in capture mode, and real-time stretches with the music going to an
# audio device, SDL's dummy driver and then a PulseAudio null sink (capture mode never opens
# the device, so only real time runs the audio thread). A report that scripts/tsan.supp does not
# name fails the run; every run's reports stay in build-tsan/tsan-runs/.
#
#   scripts/run-tsan.sh [--no-build]
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
if [ "${1:-}" != --no-build ]; then
    scripts/ensure-deps.sh deps-build.txt deps-test.txt
    CC=clang CXX=clang++ cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZUMARO_SANITIZE=thread >/dev/null || exit 1
    cmake --build build-tsan -j"$(nproc)" --target zumaro zumaro_archive || exit 1
fi
logs=$root/build-tsan/tsan-runs
rm -rf "$logs"
mkdir -p "$logs"
export GALLIUM_DRIVER=llvmpipe SDL_VIDEODRIVER=offscreen
export TSAN_OPTIONS="suppressions=$root/scripts/tsan.supp exitcode=66 history_size=4 log_path=$logs/report"
cd build-tsan

failed=0
run() {
    local name=$1 status
    shift
    "$@" >"$logs/$name.out" 2>"$logs/$name.err"
    status=$?
    local reports
    reports=$(cat "$logs"/report.* 2>/dev/null | grep -c '^WARNING: ThreadSanitizer')
    echo "$name: status $status, $reports report(s)"
    if [ "$status" != 0 ] || [ "$reports" != 0 ]; then
        failed=1
        for report in "$logs"/report.*; do [ -f "$report" ] && mv "$report" "$logs/$name.${report##*.}"; done
    fi
    rm -f "$logs"/report.*
}

show=(./zumaro --no-launcher)
export SDL_AUDIODRIVER=dummy
run start-up "${show[@]}" --capture "$logs/frames" --fps 10 --until 2
run capture-neurones "${show[@]}" --capture "$logs/frames" --fps 10 --start 30 --until 34
run capture-multi "${show[@]}" --size 640x480 --capture "$logs/frames" --fps 5 --start 138.8 --until 143
run capture-smile-final "${show[@]}" --capture "$logs/frames" --fps 10 --start 164 --until 171
rm -rf "$logs/frames"
run realtime-dummy-start "${show[@]}" --windowed --size 640x480 --until 6
run realtime-dummy-couple "${show[@]}" --windowed --start 111 --until 116

# A private sound server with one sink that plays into nothing.
if command -v pulseaudio >/dev/null; then
    pulse=$(mktemp -d)
    export XDG_RUNTIME_DIR=$pulse HOME=$pulse PULSE_SERVER=unix:$pulse/pulse.socket
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no -L module-null-sink \
        -L "module-native-protocol-unix socket=$pulse/pulse.socket auth-anonymous=1" \
        >"$logs/pulse.log" 2>&1 &
    pulse_pid=$!
    for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.2; done
    SDL_AUDIODRIVER=pulseaudio run realtime-pulse-start "${show[@]}" --windowed --size 640x480 --until 6
    SDL_AUDIODRIVER=pulseaudio run realtime-pulse-ghost "${show[@]}" --windowed --start 96 --until 101
    kill "$pulse_pid"
    wait "$pulse_pid" 2>/dev/null
    rm -rf "$pulse"
else
    echo "no pulseaudio: the sound server's runs are left out"
fi
[ "$failed" = 0 ] && echo "no race reported" || echo "reports in $logs"
exit $failed
