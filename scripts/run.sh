#!/bin/sh
# Installs what is missing, builds, and starts the cockpit: a window where there is a display,
# otherwise snapshots of the two seats' views (or, with --serve, the panel served to browsers).
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
# Serving the panel to browsers needs no display: without one the cockpit serves windowless.
case " $* " in
  *" --serve"*) [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ] || exec build/cockpit/cockpit --no-window "$@" ;;
esac
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec build/cockpit/cockpit "$@"
fi
set +e  # a gauge left out is reported, and the rest of the panel is still drawn
build/cockpit/cockpit --snapshot build/captain.png --window 1 "$@"
build/cockpit/cockpit --snapshot build/first_officer.png --window 4 "$@"
echo "No display: the captain's view is in build/captain.png, the first officer's in build/first_officer.png"
