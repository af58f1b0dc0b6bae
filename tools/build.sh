#!/usr/bin/env bash
# Configures (once) and builds incrementally:
#   tools/build.sh <build-dir> [cmake options...]
# With TAPEDRILL_TARGET set, builds only that target.
set -euo pipefail
dir=$1; shift
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" "$@" >/dev/null
fi
cmake --build "$dir" -j"$(nproc)" ${TAPEDRILL_TARGET:+--target "$TAPEDRILL_TARGET"}
