#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static Qt for another target from Debian's own qt6-base source, the same
# version as the host's qt6-base-dev (whose moc, rcc and uic serve as host tools):
#   tools/cross-qt.sh mingw|wasm
# The result goes to $TAPEDRILL_CACHE/qt-<version>-<target>-<options hash> (default
# cache /var/cache/tapedrill) and the path is printed last. The folder's name follows
# the configure options and the fitting of the source, so a change to either builds a
# new Qt and never reuses one made otherwise. Several installed files hold that
# absolute path: it cannot be moved.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cache=${TAPEDRILL_CACHE:-/var/cache/tapedrill}
sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)

# Only what the drill and its tests use: Core, Gui, Widgets and Test, push buttons, line
# edits and labels in one window, the icon read from an .ico, and the plugins these load.
# Every feature below is one the program and its tests never reach; each was checked
# against the Qt sources that include its headers (docs/performance.md).
common_options() {
    echo -release -static -optimize-size -nomake examples -nomake tests -no-dbus
    echo -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml
    echo -no-feature-printsupport -no-feature-zstd
    echo -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
    # Images: PNG inside the icon and Qt's own, the .ico reader; no other formats.
    echo -no-feature-gif -no-feature-jpeg -no-feature-movie -no-feature-imageformat_ppm
    echo -no-feature-imageformat_xbm -no-feature-pdf
    # Documents, models and desktop services that no widget here uses.
    echo -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    echo -no-feature-textodfwriter -no-feature-undocommand -no-feature-undostack
    echo -no-feature-undogroup -no-feature-filesystemmodel -no-feature-sessionmanager
    echo -no-feature-mimetype
    echo -no-feature-systemtrayicon -no-feature-vulkan -no-feature-tuiotouch
    # Widgets and dialogs that the window never shows. The message box and the input
    # dialog stay: the accessibility layer and the Windows style build on them.
    echo -no-feature-style-stylesheet -no-feature-textbrowser -no-feature-splashscreen
    echo -no-feature-lcdnumber -no-feature-dial -no-feature-calendarwidget
    echo -no-feature-datetimeedit -no-feature-keysequenceedit -no-feature-fontcombobox
    echo -no-feature-mdiarea -no-feature-dockwidget -no-feature-toolbox
    echo -no-feature-commandlinkbutton -no-feature-syntaxhighlighter -no-feature-undoview
    echo -no-feature-colordialog -no-feature-filedialog -no-feature-fontdialog
    echo -no-feature-progressdialog -no-feature-errormessage -no-feature-wizard
    echo -no-feature-graphicsview -no-feature-scroller -no-feature-whatsthis
    echo -no-feature-treewidget -no-feature-tablewidget -no-feature-listwidget
    echo -no-feature-treeview -no-feature-tableview -no-feature-columnview
    echo -no-feature-datawidgetmapper -no-feature-fscompleter
}

target_options() {
    case "$1" in
        # No wintab.h in Debian's repacked source, so no tablet events; with Direct2D
        # off, DirectWrite 3 would leave an undefined font database class.
        mingw) echo -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
               echo -no-opengl -static-runtime -no-pkg-config -no-feature-tabletevent
               echo -no-feature-direct2d -no-feature-directwrite3 ;;
        # OpenGL stays on: the browser's backing store is a WebGL texture.
        wasm)  echo -xplatform wasm-emscripten -no-feature-thread ;;
        *)     echo "unknown target $1" >&2; return 2 ;;
    esac
}

toolchain_file() {
    case "$1" in
        mingw) echo "$here/cmake/toolchains/mingw-w64.cmake" ;;
        wasm)  echo /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake ;;
    esac
}

# The source package needs a deb-src line for the machine's own archive.
ensure_source_line() {
    if apt-get source --print-uris qt6-base 2>/dev/null | grep -q '\.dsc'; then return; fi
    local uri suites line
    uri=$(grep -hs '^URIs:' /etc/apt/sources.list.d/debian.sources | head -n1 | awk '{print $2}')
    suites=$(grep -hs '^Suites:' /etc/apt/sources.list.d/debian.sources | head -n1 | cut -d' ' -f2-)
    if [ -z "$uri" ]; then
        line=$(grep -hs '^deb ' /etc/apt/sources.list | grep -v security | head -n1)
        uri=$(echo "$line" | awk '{print $2}'); suites=$(echo "$line" | awk '{print $3}')
    fi
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$uri" "$suites" | "${sudo[@]}" tee /etc/apt/sources.list.d/tapedrill-src.sources >/dev/null
    "${sudo[@]}" apt-get update -qq
}

# Qt's configure looks for an emsdk layout; Debian's emcc stands in for it. emcc's
# JavaScript passes load Debian's node modules (acorn and friends); its Python is the
# system's, whatever python3 comes first on the PATH (a version manager's shim costs a
# second or more on each of the thousand compiler calls).
use_debian_emscripten() {
    local emsdk=$1
    mkdir -p "$emsdk/upstream/emscripten"
    ln -sf /usr/bin/emcc "$emsdk/upstream/emscripten/emcc"
    echo "EMSCRIPTEN_ROOT='upstream/emscripten'" >"$emsdk/.emscripten"
    export EMSDK=$emsdk
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
}

# Fits Qt's source to the features turned off above.
# OpenGLWidgets precompiles the QtWidgets module header, which in Qt 6.4 includes the
# headers of the features turned off above without a guard, so it cannot build here;
# the drill does not use it (the page's backing store needs OpenGL, not this module).
# Qt 6.4's Windows style also asks whether a widget is a table or tree view without
# checking that those views are built; with them off, no widget is one. The browser's
# drag and drop includes the MIME database's header but never uses it.
fit_source_to_features() {
    sed -i '/add_subdirectory(openglwidgets)/d' "$1/src/CMakeLists.txt"
    sed -i '/#include <QMimeDatabase>/d' "$1/src/plugins/platforms/wasm/qwasmdrag.cpp"
    sed -i -e 's/qobject_cast<const QTableView\*>([a-z]*)/false/' \
        -e 's/QTreeView \*tree = qobject_cast<QTreeView \*> (widget)/QAbstractItemView *tree = nullptr/' \
        "$1/src/plugins/styles/windowsvista/qwindowsvistastyle.cpp"
}

# Qt's licence texts and the copyright notices of all its source, third-party code
# included, which every program that links this Qt in must pass on.
keep_licences() {
    local srcdir=$1 prefix=$2
    mkdir -p "$prefix/licenses"
    cp "$srcdir"/LICENSES/*.txt "$prefix/licenses/"
    cp "$srcdir/debian/copyright" "$prefix/licenses/copyright"
}

build_qt() {
    local target=$1 prefix=$2 work=$3 full_version=$4
    local -a options
    read -r -a options <<<"$(common_options | tr '\n' ' ') $(target_options "$target" | tr '\n' ' ')"
    "${sudo[@]}" mkdir -p "$cache"
    "${sudo[@]}" chown "$(id -u):$(id -g)" "$cache"
    rm -rf "$work" "$prefix"
    mkdir -p "$work/build"
    ensure_source_line
    (cd "$work" && apt-get source -qq qt6-base="$full_version" >/dev/null)
    local srcdir
    srcdir=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    fit_source_to_features "$srcdir"
    [ "$target" = wasm ] && use_debian_emscripten "$work/emsdk"
    local multiarch
    multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
    cd "$work/build"
    "$srcdir/configure" -prefix "$prefix" "${options[@]}" -qt-host-path /usr \
        -- -DCMAKE_TOOLCHAIN_FILE="$(toolchain_file "$target")" \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" -G Ninja \
        >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log"; return 1; }
    cmake --build . --parallel "$(nproc)" >"$work/build.log" 2>&1 \
        || { tail -n 40 "$work/build.log"; return 1; }
    cmake --install . >/dev/null
    keep_licences "$srcdir" "$prefix"
    touch "$prefix/.complete"
    cd / && rm -rf "$work"
}

main() {
    local target=${1:?usage: $0 mingw|wasm}
    target_options "$target" >/dev/null
    local full_version version hash prefix
    full_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    version=$(echo "$full_version" | sed 's/+.*//; s/-.*//')
    hash=$( { common_options; target_options "$target"; declare -f fit_source_to_features
              echo "$full_version"; } | sha256sum | cut -c1-10)
    prefix=$cache/qt-$version-$target-$hash
    if [ ! -f "$prefix/.complete" ]; then
        build_qt "$target" "$prefix" "$cache/build-$version-$target-$hash" "$full_version"
    fi
    echo "$prefix"
}

main "$@"
