#!/bin/sh
# Unpacks the standalone JSBSim program from Debian's flightgear package into the build tree
# (build/jsbsim/JSBSim, or the folder given), for the comparison test with the built-in simulation.
# Only that package is fetched, not installed: FlightGear's data would be 1.8 GB. The program needs
# only libc, libstdc++, zlib and expat. Without the package the comparison test is skipped.
set -e
cd "$(dirname "$0")/.."
dir=${1:-build/jsbsim}
[ -x "$dir/JSBSim" ] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! (cd "$work" && apt-get download -q flightgear >/dev/null 2>&1); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq >/dev/null 2>&1 || true
  if ! (cd "$work" && apt-get download -q flightgear >/dev/null 2>&1); then
    echo "install-jsbsim.sh: apt-get cannot download the flightgear package: the JSBSim comparison test will be skipped"
    exit 0
  fi
fi
dpkg-deb -x "$work"/flightgear_*.deb "$work/unpacked"
mkdir -p "$dir"
cp "$work/unpacked/usr/games/JSBSim" "$dir/JSBSim"
"$dir/JSBSim" --version >/dev/null 2>&1 || {
  echo "install-jsbsim.sh: $dir/JSBSim does not run here: the JSBSim comparison test will be skipped"
  rm -f "$dir/JSBSim"
  exit 0
}
echo "install-jsbsim.sh: JSBSim unpacked into $dir"
