#!/usr/bin/env bash
# Builds the Windows program (zumaro.exe) and the sound library (orvalis.dll, its import library
# and header) on this Debian machine with mingw-w64, the dependencies included.
#
# Usage: scripts/build-windows.sh [--tests] [target...]
#   ZUMARO_WINDOWS_BUILD  the Windows build folder (build-windows); its deps/ keeps the
#                         cross-built libraries between builds
#   ZUMARO_HOST_BUILD     a build of this tree for this machine (build), which makes the
#                         generated media the Windows build takes (Zumaro.zob, the launcher's
#                         pictures): built there first
#   ZUMARO_JOBS           parallel jobs (the processors)
# --tests configures the suites that run under wine (so does every later build in that folder)
# and builds them beside the targets given. Without targets, everything is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
options=()
suites=()
if [ "${1:-}" = --tests ]; then
  options+=(-DZUMARO_TESTS=ON)
  suites=(wine_suites)
  shift
fi
build=$(realpath -m "${ZUMARO_WINDOWS_BUILD:-build-windows}")
host=$(realpath -m "${ZUMARO_HOST_BUILD:-build}")
jobs=${ZUMARO_JOBS:-$(nproc)}

if [ ! -f "$host/CMakeCache.txt" ]; then
  cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
nice cmake --build "$host" -j"$jobs" --target zumaro_archive zumaro_launcher_resource

ZUMARO_JOBS=$jobs scripts/build-windows-deps.sh "$build/deps"

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DZUMARO_WINDOWS_DEPS="$build/deps/prefix" \
  -DZUMARO_HOST_BUILD="$host" "${options[@]}" >/dev/null
targets=()
if [ $# -gt 0 ]; then
  for target in "$@" "${suites[@]}"; do targets+=(--target "$target"); done
fi
nice cmake --build "$build" -j"$jobs" "${targets[@]}"
