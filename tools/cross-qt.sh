#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static Qt for another target from Debian's own qt6-base source, the same
# version as the host's qt6-base-dev (whose moc, rcc and uic serve as host tools):
#   tools/cross-qt.sh mingw|wasm
# The result goes to $TAPEDRILL_CACHE/qt-<version>-<target> (default cache
# /var/cache/tapedrill) and the path is printed last. An existing cache is reused as
# it is; several installed files hold that absolute path, so it cannot be moved.
set -euo pipefail
target=${1:?usage: $0 mingw|wasm}
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${TAPEDRILL_CACHE:-/var/cache/tapedrill}
version=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/+.*//; s/-.*//')
prefix=$cache/qt-$version-$target
# Qt's licence texts and the copyright notices of all its source, third-party code
# included, which every program that links this Qt in must pass on.
keep_licences() {
    mkdir -p "$prefix/licenses"
    cp "$1"/LICENSES/*.txt "$prefix/licenses/"
    cp "$1/debian/copyright" "$prefix/licenses/copyright"
}
if [ -f "$prefix/.complete" ] && [ -f "$prefix/licenses/copyright" ]; then echo "$prefix"; exit 0; fi
# A cache made before the licences were kept gets them from the source alone.
only_licences=""
[ -f "$prefix/.complete" ] && only_licences=1

sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
work=$cache/build-$version-$target
"${sudo[@]}" mkdir -p "$cache"
"${sudo[@]}" chown "$(id -u):$(id -g)" "$cache"
rm -rf "$work"
[ -n "$only_licences" ] || rm -rf "$prefix"
mkdir -p "$work"

# The source package needs a deb-src line matching the machine's own archive.
if ! apt-get source --print-uris qt6-base >/dev/null 2>&1 \
        || [ -z "$(apt-get source --print-uris qt6-base 2>/dev/null | grep dsc)" ]; then
    src=/etc/apt/sources.list.d/tapedrill-src.sources
    uri=$(grep -rhs '^URIs:' /etc/apt/sources.list.d/debian.sources | head -n1 | awk '{print $2}')
    suites=$(grep -rhs '^Suites:' /etc/apt/sources.list.d/debian.sources | head -n1 | cut -d' ' -f2-)
    if [ -z "$uri" ]; then
        line=$(grep -hs '^deb ' /etc/apt/sources.list | grep -v security | head -n1)
        uri=$(echo "$line" | awk '{print $2}'); suites=$(echo "$line" | awk '{print $3}')
    fi
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$uri" "$suites" | "${sudo[@]}" tee "$src" >/dev/null
    "${sudo[@]}" apt-get update -qq
fi
(cd "$work" && apt-get source -qq qt6-base="$(dpkg-query -W -f='${Version}' qt6-base-dev)" >/dev/null)
srcdir=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
if [ -n "$only_licences" ]; then
    keep_licences "$srcdir"
    rm -rf "$work"
    echo "$prefix"
    exit 0
fi

# Only what the drill and its tests use: Core, Gui, Widgets, Test and the plugins they load.
common=(-release -static -prefix "$prefix" -nomake examples -nomake tests -no-dbus
        -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml
        -no-feature-printsupport -no-feature-zstd
        -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
        -qt-doubleconversion
        -qt-host-path /usr)
case "$target" in
    mingw)
        # No wintab.h in Debian's repacked source, so no tablet events; with Direct2D off,
        # DirectWrite 3 would leave an undefined font database class.
        extra=(-xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
               -no-opengl -static-runtime -no-pkg-config -no-feature-tabletevent
               -no-feature-direct2d -no-feature-directwrite3
               -- -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchains/mingw-w64.cmake") ;;
    wasm)
        # Qt's configure looks for an emsdk layout; Debian's emcc stands in for it.
        # OpenGL stays on: the browser's backing store is a WebGL texture.
        emsdk=$work/emsdk
        mkdir -p "$emsdk/upstream/emscripten"
        ln -sf /usr/bin/emcc "$emsdk/upstream/emscripten/emcc"
        echo "EMSCRIPTEN_ROOT='upstream/emscripten'" >"$emsdk/.emscripten"
        export EMSDK=$emsdk
        # emcc's JavaScript passes load Debian's node modules (acorn and friends); its
        # Python is the system's, whatever python3 comes first on the PATH (a version
        # manager's shim costs a second or more on each of the thousand compiler calls).
        export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
        export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
        extra=(-xplatform wasm-emscripten -no-feature-thread
               -- -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake) ;;
    *) echo "unknown target $target" >&2; exit 2 ;;
esac

mkdir -p "$work/build"
cd "$work/build"
"$srcdir/configure" "${common[@]}" "${extra[@]}" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -G Ninja >"$work/configure.log" 2>&1 \
    || { tail -n 40 "$work/configure.log"; exit 1; }
cmake --build . --parallel "$(nproc)" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; exit 1; }
cmake --install . >/dev/null
keep_licences "$srcdir"
touch "$prefix/.complete"
cd / && rm -rf "$work"
echo "$prefix"
