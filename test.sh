#!/usr/bin/env bash
# Builds everything with the tests and runs the whole suite; non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
# Each folder includes only the folders below it: checked first, it takes a moment.
scripts/check-layering.sh
scripts/ensure-deps.sh deps-build.txt deps-test.txt deps-windows.txt
export GALLIUM_DRIVER=llvmpipe SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUMARO_TESTS=ON >/dev/null
cmake --build build-test -j"$(nproc)"
# The Windows program, its zip and the suites that run under wine, cross-built in one pass for
# tests/windows, the media taken from build-test. Without the cross compiler those tests skip
# themselves.
if command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  ZUMARO_HOST_BUILD=build-test ZUMARO_WINDOWS_BUILD=build-windows \
    scripts/package-windows.sh --tests build-windows >/dev/null
fi
ctest --test-dir build-test --output-on-failure -j"$(nproc)" --timeout 900
# The portable code in place of the SSE2 kernels: the engine's and the decoder's suites (the
# conformance streams among them), same results expected.
cmake -S . -B build-portable -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUMARO_TESTS=ON -DZUMARO_SIMD=OFF >/dev/null
cmake --build build-portable -j"$(nproc)" --target pipeline_tests pipeline_picture_tests engine_core_tests mpeg_tests
for suite in pipeline engine mpeg; do
  ctest --test-dir build-portable/tests/$suite --output-on-failure -j"$(nproc)" -E pipeline_view_capture
done
# libFuzzer targets, a bounded number of inputs each, when clang is here.
scripts/run-fuzzers.sh
