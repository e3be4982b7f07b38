#!/usr/bin/env bash
# The README's pictures of the show: one captured frame of each of the thirteen scenes, at the
# show time given below, scaled to 320 x 240 into docs/show/<nn>-<scene>.jpg. Each frame comes
# from the program itself (a capture of 640 x 480 from that time on, the show before it played
# unseen), so the pictures are the same on every run of the same build.
# Usage: scripts/show-pictures.sh [BUILD_DIR]    (default: build; zumaro and Zumaro.zob built)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$root/docs/show
"$root/scripts/ensure-deps.sh" deps-pictures.txt
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export GALLIUM_DRIVER=${GALLIUM_DRIVER:-llvmpipe}

# picture name | show time (seconds, a multiple of 0.1)
scenes="01-nebuleuse|28.4
02-neurones|45.0
03-plans|60.0
04-oeil|78.0
05-cils|90.0
06-ghost|104.0
07-couple|122.0
08-lettres|153.0
09-colonne|152.0
10-etoile|142.0
11-multi|164.0
12-smile|168.0
13-final|186.0"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
while IFS='|' read -r name time; do
  # one frame at 10 frames per second, numbered time x 10
  frame=$(awk -v t="$time" 'BEGIN { printf "frame_%06d.png", t * 10 + 0.5 }')
  until=$(awk -v t="$time" 'BEGIN { print t + 0.05 }')
  (cd "$build" && ./zumaro --size 640x480 --silent --capture "$work/$name" --fps 10 \
    --start "$time" --until "$until" >/dev/null)
  pngtopnm "$work/$name/$frame" | pamscale -width 320 -height 240 |
    pnmtojpeg --quality=85 --optimize >"$out/$name.jpg"
  echo "$name.jpg: $time s"
done <<<"$scenes"
