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
# The film's rate (a --fps among the arguments wins); frames are numbered by show time, so a
# capture with --start begins at a later number. An earlier capture's frames would join this one.
fps=30
previous=
for arg in "$@"; do
  if [ "$previous" = --fps ]; then fps=$arg; fi
  previous=$arg
done
rm -f ../capture/frame_*.png ../capture/output.wav
./zumaro --capture ../capture --fps "$fps" "$@"
first=$(find ../capture -name 'frame_*.png' | sort | head -n 1 | sed 's/.*frame_0*\([0-9][0-9]*\)\.png/\1/; s/^$/0/')
if command -v ffmpeg >/dev/null && [ -f ../capture/output.wav ]; then
  ffmpeg -loglevel error -y -framerate "$fps" -start_number "${first:-0}" -i ../capture/frame_%06d.png \
    -i ../capture/output.wav -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest ../capture/zumaro.mp4
  echo "Video: $(cd .. && pwd)/capture/zumaro.mp4"
fi
echo "Frames: $(cd .. && pwd)/capture/frame_*.png"
