#!/usr/bin/env bash
# The README's pictures of the show: one captured frame of each of the thirteen scenes, at the
# moment given below as seconds into the scene (the scene's start comes from `zumaro --scenes`,
# so a picture follows its scene when the show's times change), scaled to 320 x 240 into
# docs/show/<nn>-<scene>.jpg. Each frame comes from the program itself (a capture of 640 x 480
# from that time on, the show before it played unseen), so the pictures are the same on every
# run of the same build.
# Usage: scripts/show-pictures.sh [BUILD_DIR]    (default: build; zumaro and Zumaro.zob built)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$root/docs/show
"$root/scripts/ensure-deps.sh" deps-pictures.txt
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export GALLIUM_DRIVER=${GALLIUM_DRIVER:-llvmpipe}

# picture name | scene | seconds into it: the frame at the tenth of a second nearest to that
# moment (the moments the pictures were first taken at; the Multi parts take turns, so each is
# caught at one of its turns)
pictures="01-nebuleuse|Nebuleuse|28.4
02-neurones|Neurones|14.41
03-plans|Plans|6.41
04-oeil|Oeil|5.24
05-cils|Cils|3.15
06-ghost|Ghost|7.84
07-couple|Couple|10.46
08-lettres|Lettres|14.02
09-colonne|Colonne|13.02
10-etoile|Etoile|3.02
11-multi|Multi|25.02
12-smile|Smile|3.164
13-final|Final|16.164"

scenes=$(cd "$build" && ./zumaro --scenes) # name, start, end
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
while IFS='|' read -r name scene into; do
  time=$(awk -v s="$scene" -v d="$into" '$1 == s { printf "%.1f", $2 + d; found = 1 }
    END { if (!found) exit 1 }' <<<"$scenes") || { echo "no scene $scene in zumaro --scenes" >&2; exit 1; }
  # one frame at 10 frames per second, numbered time x 10
  frame=$(awk -v t="$time" 'BEGIN { printf "frame_%06d.png", t * 10 + 0.5 }')
  until=$(awk -v t="$time" 'BEGIN { print t + 0.05 }')
  (cd "$build" && ./zumaro --size 640x480 --silent --capture "$work/$name" --fps 10 \
    --start "$time" --until "$until" >/dev/null)
  pngtopnm "$work/$name/$frame" | pamscale -width 320 -height 240 |
    pnmtojpeg --quality=85 --optimize >"$out/$name.jpg"
  echo "$name.jpg: $time s"
done <<<"$pictures"
