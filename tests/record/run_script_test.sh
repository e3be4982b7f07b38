#!/usr/bin/env bash
# run.sh without a display records the show: a short stretch against an already built tree
# (ZUMARO_BUILD, so the script installs and builds nothing), then its status and its video.
# Usage: run_script_test.sh RUN_SH BUILD_DIR VIDEO_PROBE
set -euo pipefail
run_sh=$1 build=$2 probe=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

status=0
env -u DISPLAY -u WAYLAND_DISPLAY ZUMARO_BUILD="$build" ZUMARO_VIDEO="$out/show.mp4" \
  bash "$run_sh" --until 2 --size 320x240 --fps 10 >"$out/log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$out/log"
  echo "run.sh ended with status $status"
  exit 1
fi
grep -q "^Video: $out/show.mp4\$" "$out/log" || { cat "$out/log"; echo "no line naming the video"; exit 1; }
[ ! -e "$out/show.mp4.part" ] || { echo "a part file was left"; exit 1; }

summary=$("$probe" "$out/show.mp4")
echo "$summary"
expected_video="video=h264 pixels=yuv420p size=320x240 fps=10.000 pictures=20 seconds=2.000"
expected_audio="audio=aac channels=2 rate=44100 seconds=2.000"
for line in "$expected_video" "$expected_audio"; do
  grep -qxF "$line" <<<"$summary" || { echo "expected: $line"; exit 1; }
done
echo "run.sh recorded the stretch"
