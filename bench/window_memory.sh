#!/bin/sh
# The cockpit's resident memory with a real window: the cockpit runs in a virtual display of
# WIDTHxHEIGHT (default 1920x1080), takes the captain's seat, opens each close-up, takes the first
# officer's seat and the captain's again, so that every window of the panel has been drawn at the
# window's real size; then its resident memory is read from /proc, a few seconds later.
# Usage: bench/window_memory.sh [BUILD_DIR, default build] [WIDTHxHEIGHT]
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
size=${2:-1920x1080}
work=$(mktemp -d)
display_file="$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
cockpit=""
cleanup() {
  [ -n "$cockpit" ] && kill "$cockpit" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.2; done
export DISPLAY=":$(cat "$display_file")" SDL_AUDIODRIVER=dummy
"$build/cockpit/cockpit" --size "$size" >"$work/cockpit.log" 2>&1 &
cockpit=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --pid "$cockpit" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "window_memory: the cockpit showed no window" >&2; cat "$work/cockpit.log" >&2; exit 1; }
xdotool windowsize "$window" "${size%x*}" "${size#*x}"
for key in 1 2 5 6 7 4 1; do
  xdotool key --window "$window" "$key"
  sleep 0.7
done
sleep 3
if [ -n "$SMAPS" ]; then awk '/^[0-9a-f]+-[0-9a-f]+ /{f=$6; if(f=="") f="[anon]"} /^Rss/{r[f]+=$2} END{for(k in r) if (r[k]>1000) print r[k], k}' /proc/$cockpit/smaps | sort -n | tail -15; fi
kb() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$cockpit/status"; }
echo "cockpit in a real ${size} window, every window drawn: resident $(awk -v a="$(kb VmRSS)" 'BEGIN { printf "%.1f", a / 1024 }') MB" \
  "($(awk -v a="$(kb RssAnon)" 'BEGIN { printf "%.1f", a / 1024 }') MB its own," \
  "$(awk -v a="$(kb RssFile)" 'BEGIN { printf "%.1f", a / 1024 }') MB of mapped files; goal <= 150 MB)"
