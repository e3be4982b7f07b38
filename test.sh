#!/usr/bin/env bash
# Builds everything with the tests and runs the whole suite; non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh deps-build.txt deps-test.txt
export GALLIUM_DRIVER=llvmpipe SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUMARO_TESTS=ON >/dev/null
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j"$(nproc)" --timeout 900
# libFuzzer targets, a bounded number of inputs each, when clang is here.
scripts/run-fuzzers.sh
