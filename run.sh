#!/usr/bin/env bash
# Builds everything (the generated media archive included) and plays the show.
# With a display it plays in a window; without one it records the show as a video,
# capture/zumaro.mp4. The arguments go to the program either way (./run.sh --until 30,
# ./run.sh --size 1920x1080 --fps 60).
#
#   ZUMARO_BUILD=DIR   take the programs already built in DIR: nothing is installed or built
#                      (the test suite runs this script against its own build that way)
#   ZUMARO_VIDEO=FILE  where the video goes without a display (.mp4 or .mkv)
set -euo pipefail
# Paths given in the environment count from where the script was started.
absolute() { (mkdir -p "$(dirname "$1")" && cd "$(dirname "$1")" && echo "$(pwd)/$(basename "$1")"); }
build=${ZUMARO_BUILD:+$(absolute "$ZUMARO_BUILD")}
video=${ZUMARO_VIDEO:+$(absolute "$ZUMARO_VIDEO")}
cd "$(dirname "$0")"
if [ -z "$build" ]; then
  scripts/ensure-deps.sh deps-build.txt
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"$(nproc)"
  build=$(pwd)/build
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  cd "$build"
  exec ./zumaro --windowed "$@"
fi
video=${video:-$(absolute capture/zumaro.mp4)}
echo "No display: recording the show into $video"
export SDL_VIDEODRIVER=offscreen GALLIUM_DRIVER=llvmpipe SDL_AUDIODRIVER=dummy
cd "$build"
./zumaro --record "$video" "$@"
echo "Video: $video"
