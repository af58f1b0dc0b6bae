#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the drill's timings and sizes beside their goals (bench/report.mjs):
#   tools/bench-report.sh [chromium|firefox|webkit ...]
# Builds the desktop benchmark in build/ first; the page and the Windows program are
# measured where tools/web-build.sh and tools/windows-build.sh leave them, and listed as
# not built where they are not. A missed goal is reported; the status is 1 only when a
# figure could not be taken.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/ensure-deps.sh run
# Lighthouse asks Node for its npm; a Node that brings its own npm takes no Debian npm.
needed=(xvfb nginx libnginx-mod-http-brotli-static valgrind)
command -v node >/dev/null || needed+=(nodejs)
command -v npm >/dev/null || needed+=(npm)
tools/install-missing.sh "${needed[@]}"
tools/x11-sockets.sh
log=$(mktemp)
trap 'rm -f "$log"' EXIT
TAPEDRILL_TARGET=tapedrill-bench tools/build.sh build -DTAPEDRILL_BENCH=ON >"$log" 2>&1 \
    || { tail -n 30 "$log"; exit 1; }
# Lighthouse, pinned: 12.2.3 is the last that runs on Node 18 and 20 (Debian 12's and 13's).
npm install --prefix build-web/lighthouse --no-save --no-audit --no-fund --loglevel=error lighthouse@12.2.3 \
    >"$log" 2>&1 || { tail -n 30 "$log"; exit 1; }
exec node bench/report.mjs "$@"
