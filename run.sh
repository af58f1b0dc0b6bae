#!/usr/bin/env bash
# Installs what is missing, builds, and starts the drill.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-deps.sh run
TAPEDRILL_TARGET=tapedrill tools/build.sh build
exec build/tapedrill
