#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static Qt for Windows from Debian 13's maintained qt6-base source, in
# the Debian 13 build root (tools/build-root.sh), whose qt6-base-dev of the same version
# gives the host tools (moc, rcc, uic):
#   tools/cross-qt.sh mingw
# The result goes to $TAPEDRILL_CACHE/qt-<version>-<target>-<hash> (default cache
# /var/cache/tapedrill) and the path is printed last. The hash follows the configure
# options, the patches in tools/qt-patches/, the project's own toolchain file, the
# exact package version and the root, so a change to any of them builds a new Qt and
# never reuses one made otherwise.
# Several installed files hold that absolute path: it cannot be moved.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tools/cross-common.sh
. "$here/tools/cross-common.sh"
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
    echo -qt-zlib -qt-libpng -qt-freetype -qt-pcre -qt-doubleconversion
    # The window's texts are Japanese, digits and a few Latin letters, none of which needs
    # shaping: each character is one glyph, placed by its advance.
    echo -no-feature-harfbuzz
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

# Qt for the browser is compiled in batches of source files (-unity-build), so that a new
# machine's first build parses Qt's headers far fewer times; its linker keeps only the
# functions reached, whatever the batching. Qt for Windows is not: a static link takes
# in whole object files, and batched ones bring in more unused code (0.4 MB).
target_options() {
    case "$1" in
        # No wintab.h in Debian's repacked source, so no tablet events. Direct2D stays:
        # Qt 6.8's DirectWrite font database needs it. -no-freetype only refuses a
        # system FreeType: Qt's bundled one is built for the offscreen platform that the
        # tests under Wine run on, and a patch keeps it out of the program. -ltcg makes
        # MinGW's GCC 14 stop with an internal error when it links Qt's Windows plugin.
        mingw) echo -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
               echo -no-opengl -static-runtime -no-pkg-config -no-feature-tabletevent
               echo -no-freetype ;;
        *)     echo "unknown target $1" >&2; return 2 ;;
    esac
}

toolchain_file() {
    case "$1" in
        mingw) echo "$here/cmake/toolchains/mingw-w64.cmake" ;;
    esac
}
# Fits Qt's source to the features turned off above: each patch in
# tools/qt-patches/<target>/ says what it fits and why, and the build stops if one no
# longer applies exactly.
patches() {
    find "$here/tools/qt-patches/$1" -name '*.patch' 2>/dev/null | sort
}

apply_patches() {
    local srcdir=$1 target=$2 patch
    for patch in $(patches "$target"); do
        patch -d "$srcdir" -p1 --fuzz=0 --forward --no-backup-if-mismatch --quiet <"$patch" \
            || { echo "$(basename "$patch") no longer applies to this Qt" >&2; return 1; }
    done
}

# Qt's licence texts and the copyright notices of all its source, third-party code
# included, which every program that links this Qt in must pass on.
keep_licences() {
    local srcdir=$1 prefix=$2
    mkdir -p "$prefix/licenses"
    cp "$srcdir"/LICENSES/*.txt "$prefix/licenses/"
    cp "$srcdir/debian/copyright" "$prefix/licenses/copyright"
}

# Runs in the build root.
build_qt() {
    local target=$1 prefix=$2 work=$3 full_version=$4
    local -a options
    read -r -a options <<<"$(common_options | tr '\n' ' ') $(target_options "$target" | tr '\n' ' ')"
    rm -rf "$work" "$prefix"
    mkdir -p "$work/build"
    (cd "$work" && apt-get source -qq qt6-base="$full_version" >/dev/null 2>&1) \
        || { echo "cannot fetch the source of qt6-base $full_version" >&2; return 1; }
    local srcdir
    srcdir=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    apply_patches "$srcdir" "$target"
    local multiarch
    multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)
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
    local target=${1:?usage: $0 mingw}
    if [ "$target" = --in-root ]; then shift; build_qt "$@"; return; fi
    target_options "$target" >/dev/null
    local root full_version version hash prefix
    root=$("$here/tools/build-root.sh" | tail -n 1)
    full_version=$(awk '$1 ~ /^qt6-base-dev(:|$)/ {print $2}' "$root/installed-packages.txt")
    [ -n "$full_version" ] || { echo "no qt6-base-dev in $root" >&2; return 1; }
    version=$(echo "$full_version" | sed 's/+.*//; s/-.*//')
    hash=$( { common_options; target_options "$target"; patches "$target" | xargs -r cat
              toolchain_file "$target" | { grep "^$here/" || true; } | xargs -r cat
              echo "$full_version $root"; } | sha256sum | cut -c1-10)
    prefix=$cache/qt-$version-$target-$hash
    # One build of each Qt at a time: a second asker waits for it, then finds it made.
    local lock
    [ -e "$prefix.lock" ] || "${sudo[@]}" touch "$prefix.lock"
    exec {lock}<"$prefix.lock"
    flock "$lock"
    if [ ! -f "$prefix/.complete" ]; then
        "$here/tools/build-root.sh" run-as-root "$here/tools/cross-qt.sh" --in-root \
            "$target" "$prefix" "$cache/build-$version-$target-$hash" "$full_version"
    fi
    echo "$prefix"
}

main "$@"
