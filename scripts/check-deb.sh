#!/usr/bin/env bash
# Installs the packages of scripts/package-deb.sh on this machine (root), uses them and removes
# them again: the installed zumaro makes a short capture from an empty directory, the example is
# built against the system's liborvalis through pkg-config and decodes an MP3, the menu entry and
# icons are in place; then dpkg -r must leave none of the packages' files behind. At the end the
# packages are purged whatever happened (liborvalis0 keeps a record for its ldconfig scripts).
# Usage: scripts/check-deb.sh [DIR]    (default packages/)
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE=$(pwd)
DIR=$(realpath "${1:-packages}")
WORK=$(mktemp -d)
export GALLIUM_DRIVER=llvmpipe SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
PACKAGES=(zumaro liborvalis-dev liborvalis0)
remove() { dpkg -P "${PACKAGES[@]}" >/dev/null 2>&1 || true; rm -rf "$WORK"; }
trap remove EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

for deb in "$DIR"/*.deb; do dpkg-deb -c "$deb"; done | awk '$6 !~ /\/$/ {sub(/^\./, "", $6); print $6}' >"$WORK/files"
dpkg -i "$DIR"/liborvalis0_*.deb "$DIR"/liborvalis-dev_*.deb "$DIR"/zumaro_*.deb >/dev/null
cd "$WORK"
zumaro --capture shots --fps 10 --until 1 --size 640x480 >/dev/null || fail "zumaro did not play"
[ "$(ls shots/frame_*.png | wc -l)" = 10 ] && [ -s shots/output.wav ] || fail "zumaro's capture"
cc -std=c99 -Wall -Wextra -Werror "$SOURCE/examples/mp3_to_wav.c" $(pkg-config --cflags --libs orvalis) \
    -o mp3_to_wav
./mp3_to_wav "$SOURCE/tests/mpeg/fixtures/l3_44k_joint.mp3" out.wav >/dev/null
[ -s out.wav ] || fail "the example wrote nothing"
[ -f /usr/share/applications/zumaro.desktop ] && [ -f /usr/share/icons/hicolor/48x48/apps/zumaro.png ] ||
    fail "no menu entry or icon"
man -w zumaro >/dev/null || fail "no manual page"
echo "installed: zumaro played, the example built with pkg-config and decoded, menu entry and icons"
cd "$SOURCE"
dpkg -r "${PACKAGES[@]}" >/dev/null
while read -r file; do
    [ ! -e "$file" ] && [ ! -L "$file" ] || fail "$file is left after dpkg -r"
done <"$WORK/files"
echo "removed: none of the $(wc -l <"$WORK/files") files left"
