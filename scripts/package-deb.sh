#!/usr/bin/env bash
# Builds the Debian packages into DIR (default packages/): zumaro_<version>_amd64.deb (the show,
# its data and the tools), liborvalis0 and liborvalis-dev, from a release build for /usr in
# build-deb/, with their dependencies found by dpkg-shlibdeps.
# Usage: scripts/package-deb.sh [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-packages}")
scripts/ensure-deps.sh deps-build.txt deps-package.txt
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build-deb -j"$(nproc)"
mkdir -p "$out"
for part in show orvalis; do
  cpack --config "build-deb/CPack-$part.cmake" -B "$out/.cpack" >/dev/null
done
mv "$out"/.cpack/*.deb "$out"/
rm -rf "$out/.cpack"
ls "$out"/*.deb
