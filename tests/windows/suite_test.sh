#!/usr/bin/env bash
# One GoogleTest suite of the Windows build, run whole as one Windows program under wine.
# Usage: suite_test.sh WINDOWS_BUILD SUITE (the program's path in the build, without .exe)
set -u
WINDOWS_BUILD=$1
source "$(dirname "$0")/wine_session.sh"
reason=$(wine_ready) || skip "$reason"
suite=$WINDOWS_BUILD/$2.exe
[ -f "$suite" ] || skip "$suite was not built"
# orvalis.dll is beside the show, not beside the suites.
export WINEPATH=$WINDOWS_BUILD
# Run from its own folder, as ctest runs the Linux build's suites; its output straight to ours.
cd "$(dirname "$suite")" && exec wine "$suite" --gtest_brief=1
