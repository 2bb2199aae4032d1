#!/bin/sh
# run_fuzzer.sh FUZZER FOUND RUNS [SEED_DIR ...]: a fixed number of runs from the seed folders.
# FOUND is emptied first and takes what the run finds, so the seed folders stay as they are and
# every run starts from the same corpus.
set -e
fuzzer=$1 found=$2 runs=$3
shift 3
rm -rf "$found"
mkdir -p "$found"
exec "$fuzzer" -runs="$runs" -seed=1 -timeout=60 -rss_limit_mb=4096 -artifact_prefix="$found/" "$found" "$@"
