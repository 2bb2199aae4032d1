#!/bin/sh
# Cross-compiles the panel's gauge modules for the classic platform with Debian's mingw-w64:
#   build-windows/gauges/    the 32-bit DLLs and the help page, for the simulator's gauges folder
#   build-windows/x86_64/    the same modules and the scenario runner for 64-bit Windows, which
#                            the tests run under wine64 (scripts/test-windows.sh)
# The art generator runs from the Linux build ($BUILD_DIR, default build/), which is configured
# and given its art generator first.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
linux=${BUILD_DIR:-build}
out=build-windows
cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$linux" --target gaugeart -j"$(nproc)"
for arch in i686 x86_64; do
  gauges="$PWD/$out/$arch/gauges"
  [ "$arch" = i686 ] && gauges="$PWD/$out/gauges"
  cmake -S windows -B "$out/$arch" --toolchain "$PWD/windows/toolchain-$arch.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DLINUX_BUILD="$PWD/$linux" -DGAUGES_DIR="$gauges" >/dev/null
  cmake --build "$out/$arch" -j"$(nproc)"
done
echo "build-windows/gauges: $(ls "$out/gauges" | grep -c '\.dll$') modules for the classic platform"
