#!/usr/bin/env bash
# zumaro-windows-x64.zip: the Windows program and its sound library, built here
# (scripts/build-windows.sh), with the show's archive (the same file on both systems), the
# launcher's two texts and a short readme. Unpacked anywhere, zumaro.exe plays from its folder.
# Usage: scripts/package-windows.sh [--tests] [DIR]   (the zip goes into DIR, default packages/)
#   ZUMARO_WINDOWS_BUILD and ZUMARO_HOST_BUILD as for scripts/build-windows.sh
# --tests builds the suites that run under wine in the same pass (./test.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests=()
if [ "${1:-}" = --tests ]; then
  tests=(--tests)
  shift
fi
out=$(realpath -m "${1:-packages}")
build=$(realpath -m "${ZUMARO_WINDOWS_BUILD:-$root/build-windows}")
export ZUMARO_WINDOWS_BUILD=$build

"$root/scripts/build-windows.sh" "${tests[@]}" zumaro orvalis zumaro_archive

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/zumaro
mkdir -p "$folder/sdk"
cp "$build/zumaro.exe" "$build/Zumaro.zob" "$build/orvalis.dll" "$folder/"
cp "$root/app/texts/zumaro_en.txt" "$root/app/texts/pouet.txt" "$folder/"
# Building against the library: its header, the import library (-lorvalis) and the export list.
cp "$root/sound/orvalis.h" "$build/sound/orvalis.dll.a" "$build/sound/orvalis.def" "$folder/sdk/"
# Windows' own line ends for the readme, which Notepad opens.
sed 's/$/\r/' >"$folder/readme.txt" <<'EOF'
Zumaro for Windows (64-bit)

Run zumaro.exe: the launcher chooses the size, the colour depth and the sound, and starts the
show. Escape stops it, Space saves a screenshot (image0.raw, image1.raw, ... beside the program).
Zumaro.zob, the show's pictures, scenes and music, must stay beside zumaro.exe; so must
orvalis.dll, the sound library.

  zumaro.exe --windowed        the show in a window, without the launcher
  zumaro.exe --help            every option

sdk\ holds what a program needs to play MPEG audio through orvalis.dll: orvalis.h,
orvalis.dll.a (link with -lorvalis, mingw-w64) and orvalis.def (the export list, from which
other linkers' import libraries are made).
EOF

mkdir -p "$out"
rm -f "$out/zumaro-windows-x64.zip"
(cd "$stage" && zip -qr "$out/zumaro-windows-x64.zip" zumaro)
echo "$out/zumaro-windows-x64.zip"
