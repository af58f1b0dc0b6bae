#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds incrementally:
#   tools/build.sh <build-dir> [cmake options...]
# Configures when the folder is new or options are given (so that switching, say,
# BUILD_TESTING in the same folder takes effect). With TAPEDRILL_TARGET set, builds
# only that target.
set -euo pipefail
dir=$1; shift
if [ ! -f "$dir/CMakeCache.txt" ] || [ $# -gt 0 ]; then
    cmake -S . -B "$dir" "$@" >/dev/null
fi
cmake --build "$dir" -j"$(nproc)" ${TAPEDRILL_TARGET:+--target "$TAPEDRILL_TARGET"}
