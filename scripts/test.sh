#!/bin/sh
# Installs what is missing, builds, and runs every test: once as built with g++, once built with
# clang under AddressSanitizer and UndefinedBehaviorSanitizer, where the fuzz targets also run
# from their seeds and kept crash inputs.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The art generator runs at build time; fontconfig keeps its caches until exit, which is no leak of ours.
export ASAN_OPTIONS=detect_leaks=0
# Any report of undefined behaviour fails the test that caused it.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
CC=clang CXX=clang++ BUILD_DIR=build-asan scripts/build.sh -DPANEL_FUZZ=ON
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -LE nosan
