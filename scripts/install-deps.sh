#!/bin/sh
# Installs the Debian packages the project needs, when any is missing.
set -e
packages="build-essential cmake pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libpixman-1-dev libfreetype-dev libfontconfig-dev fonts-liberation fonts-dejavu-extra libpng-dev libstb-dev libxxhash-dev
  libsdl2-dev libx11-dev libxfixes-dev libinih-dev nlohmann-json3-dev librapidxml-dev sox xvfb xdotool x11-apps binutils
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine64
  libboost-dev libwebp-dev zlib1g-dev chromium chromium-driver python3-selenium python3-pil python3-matplotlib"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
