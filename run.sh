#!/usr/bin/env bash
# Builds everything (the generated media archive included) and plays the show.
# With a display it plays in a window; without one it captures frames into ./capture.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh deps-build.txt
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
cd build
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./zumaro --windowed "$@"
fi
echo "No display: capturing the show into $(pwd)/../capture"
export SDL_VIDEODRIVER=offscreen GALLIUM_DRIVER=llvmpipe SDL_AUDIODRIVER=dummy
./zumaro --capture ../capture --fps 30 "$@"
if command -v ffmpeg >/dev/null && [ -f ../capture/output.wav ]; then
  ffmpeg -loglevel error -y -framerate 30 -i ../capture/frame_%06d.png -i ../capture/output.wav \
    -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest ../capture/zumaro.mp4
  echo "Video: $(cd .. && pwd)/capture/zumaro.mp4"
fi
echo "Frames: $(cd .. && pwd)/capture/frame_*.png"
