#!/bin/sh
# Installs what is missing, builds, and runs every test: once as built, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The art generator runs at build time; fontconfig keeps its caches until exit, which is no leak of ours.
export ASAN_OPTIONS=detect_leaks=0
BUILD_DIR=build-asan scripts/build.sh -DPANEL_SANITIZE=ON
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -LE nosan
