# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the cross builds share; sourced by tools/cross-qt.sh, tools/web-build.sh and
# tools/windows-build.sh, not run.

# Qt's CMake code for WebAssembly asks an emsdk layout for the compiler's version;
# Debian's emcc stands in for it (a link that points at the build root's emcc):
#   make_emsdk_standin <folder>
make_emsdk_standin() {
    mkdir -p "$1/upstream/emscripten"
    ln -sf /usr/bin/emcc "$1/upstream/emscripten/emcc"
    echo "EMSCRIPTEN_ROOT='upstream/emscripten'" >"$1/.emscripten"
}

# A build folder configured with another Qt starts afresh, since CMake would keep that
# one; the folder is there afterwards:
#   use_build_folder_for_qt <build folder> <Qt prefix>
use_build_folder_for_qt() {
    if [ -f "$1/CMakeCache.txt" ] && ! grep -qxF "Qt6_DIR:PATH=$2/lib/cmake/Qt6" "$1/CMakeCache.txt"; then
        rm -rf "$1"
    fi
    mkdir -p "$1"
}

# Run as a user, sudo asks for the password once, at the start, and is kept from
# forgetting it while a build that may take the better part of an hour runs.
# A command, not -v: -v asks for a password unless every sudoers entry of the user
# waives it, even where the entry that commands match does.
hold_sudo() {
    [ "$(id -u)" -ne 0 ] || return 0
    sudo true
    while sleep 60; do sudo -n true || exit; done >/dev/null 2>&1 &
    sudo_holder=$!
    trap 'kill "$sudo_holder" 2>/dev/null || true' EXIT
}
