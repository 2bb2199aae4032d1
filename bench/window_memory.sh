#!/bin/sh
# The cockpit's resident memory with a real window: the cockpit runs in a virtual display of
# WIDTHxHEIGHT (default 1920x1080) and takes the captain's seat. Read from /proc a few seconds
# after each step: with the four close-ups open over the captain's view; then with them closed
# again after the first officer's view was drawn and left, so that every window of the panel has
# been drawn at the window's real size.
# Usage: bench/window_memory.sh [BUILD_DIR, default build] [WIDTHxHEIGHT]; with SMAPS=1 in the
# environment it also lists the largest mappings.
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
keys() {
  for key in "$@"; do
    xdotool key --window "$window" "$key"
    sleep 0.7
  done
  sleep 3
}
kb() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$cockpit/status"; }
mb() { awk -v a="$(kb "$1")" 'BEGIN { printf "%.1f", a / 1024 }'; }
report() {
  echo "$1: resident $(mb VmRSS) MB ($(mb RssAnon) MB its own, $(mb RssFile) MB of mapped files; goal <= 150 MB)"
  if [ -n "$SMAPS" ]; then  # where it lies: the largest mappings, kB
    awk '/^[0-9a-f]+-[0-9a-f]+ / { f = $6 == "" ? "[anonymous]" : $6 } /^Rss:/ { kb[f] += $2 }
         END { for (f in kb) if (kb[f] > 1000) print kb[f], f }' "/proc/$cockpit/smaps" | sort -n | tail -15
  fi
}
keys 1 2 5 6 7
report "cockpit in a real $size window, the captain's view with the four close-ups open"
keys 2 5 6 7 4 1
report "the same after closing them, and the first officer's view drawn and left"
