#!/bin/sh
# Installs what is missing, builds, and runs the main job: the demonstration scenario.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build/gaugehost script examples/demo.scn
