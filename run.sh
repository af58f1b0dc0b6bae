#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts the drill.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-deps.sh run
tools/build.sh build -DBUILD_TESTING=OFF -DTAPEDRILL_BENCH=OFF
exec build/tapedrill
