#!/bin/bash
# Flies the panel as the cockpit of FlightGear's Tessal: installs FlightGear from Debian's packages
# when it is missing, starts it frozen without its own window (under Xvfb when there is no
# display), with TerraSync, sound, AI traffic and its menus off, flying the project's aircraft
# folder, starts the cockpit connected to it, releases FlightGear once the panel's packets arrive,
# and stops both by their process ids when the cockpit quits.
#
#   scripts/fly-flightgear.sh [COCKPIT OPTIONS ...]
#
# Environment: FG_PORT_IN / FG_PORT_OUT (the panel's listening port and FlightGear's, default 5701
# and 5702), FG_PROPS_PORT (FlightGear's property server on loopback, default 5703), FG_START (air,
# the default: 3,000 ft and 140 kt over the airport with the panel in cruise; or runway, with the
# panel ready for take-off), FG_AIRPORT (default KSFO), FG_AIRCRAFT (default tessal, the project's;
# any FlightGear aircraft flies, see the README for what the panel then shows), FG_ARGS (more
# options for fgfs), BUILD_DIR (default build).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
port_in=${FG_PORT_IN:-5701} port_out=${FG_PORT_OUT:-5702} props=${FG_PROPS_PORT:-5703}

"$root/scripts/install-flightgear.sh"
[ -x "$build/cockpit/cockpit" ] || { "$root/scripts/install-deps.sh" && "$root/scripts/build.sh"; }

xvfb_pid="" fg_pid=""
stop() {
  # By process id only: FlightGear stops on SIGTERM (SIGINT may leave it running).
  # (Their exit status, killed by the signal, is not the script's.)
  for pid in $fg_pid $xvfb_pid; do
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  fg_pid="" xvfb_pid=""
}
trap stop EXIT
trap 'exit 130' INT TERM

# FlightGear draws with GLX: without a display it draws into a virtual one.
fg_display=${DISPLAY:-}
if [ -z "$fg_display" ]; then
  # The server picks a free display number and writes it once it takes connections.
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 +extension GLX -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.2; done
  fg_display=":$(cat "$display_file")"
  rm -f "$display_file"
  [ "$fg_display" != ":" ] || { echo "fly-flightgear.sh: Xvfb did not start (is the xvfb package installed?)" >&2; exit 1; }
fi

DISPLAY=$fg_display FG_LOG="${TMPDIR:-/tmp}/fly-flightgear.log" \
  "$root/scripts/start-flightgear.sh" "$port_in" "$port_out" "$props" ${FG_ARGS:-} &
fg_pid=$!
echo "fly-flightgear: FlightGear started (process $fg_pid, log ${TMPDIR:-/tmp}/fly-flightgear.log)"

# FlightGear's property server: one command, its answer.
prop() {
  exec 3<>"/dev/tcp/127.0.0.1/$props" || return 1
  printf 'data\r\n%s\r\n' "$1" >&3
  local answer=""
  IFS= read -r -t 5 answer <&3 || true
  exec 3<&- 3>&-
  printf '%s' "${answer%$'\r'}"
}

# Release FlightGear once its input channel takes the panel's packets (a busy port only logs an
# alert, so the heartbeat the panel sends is what proves it).
release() {
  local first="" now
  for _ in $(seq 1 240); do
    kill -0 "$fg_pid" 2>/dev/null || { echo "fly-flightgear: FlightGear stopped; see its log"; return 1; }
    now=$(prop "get /sim/panel/heartbeat" 2>/dev/null || true)
    if [ -n "$now" ] && [ "$now" != "0" ] && [ -n "$first" ] && [ "$now" != "$first" ]; then
      prop "set /sim/freeze/clock 0" >/dev/null
      prop "set /sim/freeze/master 0" >/dev/null
      echo "fly-flightgear: link up, FlightGear released"
      return 0
    fi
    [ -n "$now" ] && [ "$now" != "0" ] && first=$now
    sleep 0.5
  done
  echo "fly-flightgear: FlightGear never took the panel's packets (is port $port_out in use?)"
  return 1
}

release &
release_pid=$!
status=0
situation=cruise
[ "${FG_START:-air}" = runway ] && situation=ready-for-takeoff
"$build/cockpit/cockpit" --source "flightgear:$port_in,$port_out" --situation $situation "$@" || status=$?
kill "$release_pid" 2>/dev/null || true
wait "$release_pid" 2>/dev/null || true
exit $status
