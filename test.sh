#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-deps.sh test
tools/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)"
