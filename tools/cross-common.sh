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
