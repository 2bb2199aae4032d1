#!/bin/sh
# Tests of the Windows build (scripts/build-windows.sh makes it; the Linux build in $BUILD_DIR,
# default build/, must hold gaugehost and the modules):
#   1. the checker over the 32-bit modules, and the checker's own test on broken copies of one;
#   2. the modules' scenarios run by the 64-bit Windows scenario runner under wine64, compared
#      record by record with the Linux run of the same scenarios.
# Wine keeps its prefix in build-windows/wineprefix (made at the first run, about a minute); a
# virtual display and one wine server serve the whole run, so that a scenario starts in about a
# second rather than half a minute of wine's desktop failing to start each time.
set -e
cd "$(dirname "$0")/.."
linux=${BUILD_DIR:-build}
out=build-windows
python=/usr/bin/python3

$python windows/check_modules.py "$out/i686/modules.tsv" "$out/gauges"
$python windows/check_modules_test.py "$out/i686/modules.tsv" "$out/gauges"

export WINEPREFIX="$PWD/$out/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
display_file="$out/xvfb.display"
rm -f "$display_file"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  DISPLAY= "$server" -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.2; done
export DISPLAY=":$(cat "$display_file")"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "test-windows: making wine's prefix in $WINEPREFIX"
  timeout 600 "$wine" wineboot --init >/dev/null 2>&1 || echo "test-windows: wineboot ended with $?"
  # No audio driver: the machines that run this have no sound device, and the modules' sound
  # player takes its failure path the same way on each.
  "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null 2>&1
fi
# The server that made the prefix ends a few seconds after its last program; then one that stays.
"$server" -w
"$server" -p 600
scenarios=$(find gauges -path '*/scenarios/*.scn' | sort)
# shellcheck disable=SC2086
$python windows/compare_runs.py "$linux/gaugehost" "$linux/modules" "$out/x86_64/gaugehost.exe" \
  "$out/x86_64/gauges" $scenarios
