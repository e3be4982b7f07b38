# Sourced by the tests of the Windows show: the desktop tests' session (waits, clean-up), the
# wine session (its display), skipping the test (status 77) without wine, the Windows build or its
# zumaro.exe. WINDOWS_BUILD must be set before sourcing.
source "$(dirname "${BASH_SOURCE[0]}")/../desktop/desktop_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"
reason=$(wine_ready) || skip "$reason"
[ -f "$WINDOWS_BUILD/zumaro.exe" ] || skip "zumaro.exe was not built"
