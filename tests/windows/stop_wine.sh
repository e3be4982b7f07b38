#!/usr/bin/env bash
# After the Windows tests: ends their wineserver and every wine process of their prefix.
# Usage: stop_wine.sh WINDOWS_BUILD
set -u
WINDOWS_BUILD=$1
source "$(dirname "$0")/wine_session.sh"
wine_ready >/dev/null || exit 0
wineserver -k >/dev/null 2>&1
exit 0
