#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the drill as a web page and tests it in Chromium, Firefox and WebKit:
#   tools/web-build.sh [--no-test]
# TAPEDRILL_PAGE_BUDGET_GZIP=BYTES sets another budget for what a first opening loads.
# Installs what is missing, builds the program with the Debian 13 build root's
# emscripten (tools/build-root.sh) in build-web/ and assembles the page in
# build-web/page/; the build fails when a first opening would load more than the
# page's budget. The test runs here; its screenshots and what the page said in
# each engine go to build-web/browser-test/.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/cross-common.sh
. tools/cross-common.sh
run_test=1
[ "${1:-}" = --no-test ] && run_test=0
hold_sudo

# The build happens in the build root. For the test: node, npm (it fetches the checker of
# accessibility rules), the three engines (WebKitWebDriver brings WebKitGTK's
# MiniBrowser, found through dpkg-architecture) and a virtual display for two of them.
# The test makes a next build of the page with the build's own finishing step
# (python3-brotli). Where Debian's nginx is installed it also serves the page as
# docs/web.md says; installing a web server, which a desktop then starts on port 80, is
# left to the machine's owner (CI does it).
needed=(debootstrap chromium firefox-esr webkit2gtk-driver xvfb dpkg-dev python3-brotli)
command -v node >/dev/null || needed+=(nodejs)
command -v npm >/dev/null || needed+=(npm)
tools/install-missing.sh "${needed[@]}"
tools/x11-sockets.sh

# The window's facts, read off the window by the host build: the page's controls, the
# texts whose characters its faces hold, and what the browser test compares the page
# with; and the program's picture, which the page's canvas must hold.
begin=$SECONDS
tools/ensure-deps.sh run
TAPEDRILL_TARGET=window_facts_file tools/build.sh build
TAPEDRILL_TARGET=window_picture_file tools/build.sh build
facts=$PWD/build/window-facts.json
echo "window facts: $facts ($((SECONDS - begin)) s)"

begin=$SECONDS
# A build folder configured with a Qt (by an older way of building the page) starts
# afresh: CMake would keep that Qt's toolchain.
if [ -f build-web/CMakeCache.txt ] && grep -q '^Qt6_DIR:' build-web/CMakeCache.txt; then
    rm -rf build-web
fi
mkdir -p build-web
log=build-web/build.log
# emcc's JavaScript passes load Debian's node modules.
in_build_root() { tools/build-root.sh run env NODE_PATH=/usr/share/nodejs "$@"; }
in_build_root emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF \
    -DTAPEDRILL_WINDOW_FACTS="$facts" \
    ${TAPEDRILL_PAGE_BUDGET_GZIP:+-DTAPEDRILL_PAGE_BUDGET_GZIP="$TAPEDRILL_PAGE_BUDGET_GZIP"} \
    >"$log" 2>&1 || { tail -n 40 "$log"; exit 1; }
in_build_root nice -n 10 cmake --build build-web --parallel 2 >>"$log" 2>&1 || { tail -n 40 "$log"; exit 1; }
# What a first opening loads, raw, with gzip and with Brotli, against the budget.
grep '^page: a first opening loads' "$log" || echo "page: unchanged since its last build"
echo "page built in build-web/page ($((SECONDS - begin)) s)"
ls -l --ignore='*.gz' --ignore='*.br' build-web/page
# Every text of the window in the face the page shows it in (fontTools, in the root).
in_build_root python3 tests/web/glyphs.py "$facts" build-web/fonts/tapedrill-pgothic.ttf \
    build-web/fonts/tapedrill-gothic.ttf build-web/fonts-latin/dejavu-sans-latin.ttf

if [ "$run_test" = 1 ]; then
    begin=$SECONDS
    # The checker of accessibility rules that the test runs inside the page.
    npm install --prefix build-web/axe --no-save --no-audit --no-fund --loglevel=error axe-core@4.14.1
    node tests/web/browser-test.mjs build-web/page build-web/browser-test --facts "$facts"
    if [ -x /usr/sbin/nginx ] && [ -e /usr/lib/nginx/modules/ngx_http_brotli_static_module.so ]; then
        node tests/web/serving-test.mjs build-web/page
    else
        echo "serving test skipped: Debian's nginx and libnginx-mod-http-brotli-static are not installed"
    fi
    echo "browser test: $((SECONDS - begin)) s"
fi
