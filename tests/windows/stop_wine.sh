#!/usr/bin/env bash
# After the Windows tests: ends their wineserver, every wine process of their prefix and the
# desktop process's X display.
# Usage: stop_wine.sh WINDOWS_BUILD
set -u
WINDOWS_BUILD=$1
source "$(dirname "$0")/wine_session.sh"
wine_ready >/dev/null || exit 0
wineserver -k >/dev/null 2>&1
stop_session_display
exit 0
