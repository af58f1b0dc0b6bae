#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a cross-built Windows program under Wine; ctest's emulator for the Windows build.
#   tools/wine-run.sh --prefix=<dir> program.exe [arguments]
#   tools/wine-run.sh --prefix=<dir> --setup      only makes the prefix ready
# The Wine prefix <dir> is set up on first use (several runs may start at once): no
# prompts for Wine's .NET and browser engines, no menu entries on the host desktop, and
# Wine's Tahoma for Latin text. Qt's offscreen platform is the default, with the host's
# IPA Gothic and DejaVu faces as its fonts (on Windows it reads fonts from one folder
# only, QT_QPA_FONTDIR). Wine keeps the host's QT_* variables from Windows programs
# unless they are passed as WINEQT_*, so every one is. The exit status is passed on.
set -euo pipefail

prefix=""
case "${1:-}" in
    --prefix=*) prefix=${1#--prefix=}; shift ;;
esac
if [ -z "$prefix" ] || [ $# -lt 1 ]; then
    echo "usage: $0 --prefix=<wine prefix> program.exe [arguments] | --setup" >&2
    exit 2
fi
mkdir -p "$(dirname "$prefix")"
prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
fonts=$prefix/offscreen-fonts

setup() {
    [ -f "$prefix/.ready" ] && return 0
    rm -rf "$prefix"
    mkdir -p "$prefix"
    # Without a display: the prefix is made the same way with or without one.
    DISPLAY="" wine wineboot --init >/dev/null 2>&1
    wineserver --wait
    local tahoma
    for tahoma in /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf; do
        [ -f "$tahoma" ] && cp "$tahoma" "$prefix/drive_c/windows/Fonts/"
    done
    mkdir -p "$fonts"
    local face
    for face in /usr/share/fonts/opentype/ipafont-gothic/*.ttf \
                /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf; do
        [ -f "$face" ] && ln -sf "$face" "$fonts/"
    done
    touch "$prefix/.ready"
}

exec 9>"$prefix.lock"
flock 9
setup
flock -u 9
exec 9>&-
[ "$1" = "--setup" ] && exit 0

# Qt on Windows sends its messages, test logs included, to the debugger unless the
# process has a console, which a pipe under Wine is not.
export QT_FORCE_STDERR_LOGGING=${QT_FORCE_STDERR_LOGGING:-1}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ "$QT_QPA_PLATFORM" = offscreen ]; then
    export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-Z:$fonts}
    # Nothing of a headless run reaches the desktop this runs on.
    unset DISPLAY WAYLAND_DISPLAY
fi

# Wine's services and its desktop process start with the first program of a session
# that needs them and keep its standard streams open until the session ends, so ctest
# would wait on that test's output until the last test is done. They start here,
# without streams (asking for the desktop window starts both).
wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1

for name in $(compgen -e); do
    case $name in QT_*) export "WINE$name=${!name}" ;; esac
done
exec wine "$@"
