#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing for running (run) or testing (test).
# Does nothing when everything is already present.
#
# Every name here exists in Debian 12 and 13 (and the Ubuntu releases built on them);
# no name carries a compiler or library version. Recommended packages are not
# installed, so each tool that a script or test calls is named, even where it usually
# comes along (make with cmake, file with dpkg-dev, xauth with xvfb).
set -euo pipefail

# cmake needs make for its default generator; the fonts are the captions' faces, and
# fontconfig's own header lets the program begin its set-up beside Qt's start.
run_pkgs=(cmake make g++ qt6-base-dev libfontconfig-dev fonts-ipafont-gothic)
# Virtual X displays and what drives and reads them; faketime fixes the start time;
# clang and its run-time libraries build the fuzz target; desktop-file-utils, dpkg-dev,
# file, lintian and appstream check the install tree and the package; at-spi2-core,
# pyatspi and dbus carry the screen-reader test; two more Japanese faces show that
# the captions fall back in order; shellcheck checks the shell scripts, and ESLint on
# node the JavaScript of the page and its test; python3-brotli runs the page's
# finishing step in its test; valgrind counts the benchmark's instructions to the
# first dot.
test_pkgs=("${run_pkgs[@]}" xvfb xauth xdotool x11-utils imagemagick faketime procps
           python3 clang libclang-rt-dev desktop-file-utils dpkg-dev file lintian appstream
           at-spi2-core python3-pyatspi dbus fonts-vlgothic fonts-takao-gothic shellcheck
           nodejs eslint python3-brotli valgrind)

case "${1:-run}" in
    run)  wanted=("${run_pkgs[@]}") ;;
    test) wanted=("${test_pkgs[@]}") ;;
    *)    echo "usage: $0 run|test" >&2; exit 2 ;;
esac

"$(dirname "$0")/install-missing.sh" "${wanted[@]}"
# The tests' virtual displays.
[ "${1:-run}" = run ] || "$(dirname "$0")/x11-sockets.sh"
