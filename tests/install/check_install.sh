#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what a user gets from an install or from the Debian package.
#   check_install.sh <mode> <build dir> <source dir> <version> <app id>
# The version and the id of the menu entry and listing are the product's, as CMake
# knows them; the title and controls of the window come from the window's facts that
# the build wrote (<build dir>/window-facts.json).
#   tree      cmake --install into a scratch prefix, and inspect it
#   listing   the software-centre listing of that install, as appstreamcli judges it
#   package   cpack, then inspect, unpack and start the package
#   lintian   cpack, then Debian's own checks: no error and no warning
# listing and lintian are skipped (77) where appstreamcli or lintian is missing.
set -euo pipefail

mode=$1
build=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)
version=$4
app_id=$5
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    stop_display
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# shellcheck source=SCRIPTDIR/../support/realwindow.sh
. "$source/tests/support/realwindow.sh"
load_facts "$build/window-facts.json"

readonly app=tapedrill
readonly icon_sizes=(16 32 256)

png_size() { # prints "<width>x<height>" from the PNG header
    local w h
    w=$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')
    h=$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')
    echo "${w}x${h}"
}

# The run path a program's libraries are looked for in first, if it has one.
run_path() { LC_ALL=C readelf -d "$1" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p'; }

# The installed files under <root>/<prefix>: program, menu entry, icons, listing,
# manual page, copyright and changelog.
check_tree() {
    local prefix=$1
    [ -x "$prefix/bin/$app" ] || fail "no executable bin/$app"
    # Installed, it finds its libraries where the system keeps them, as the system's own
    # programs do.
    [ -z "$(run_path "$prefix/bin/$app")" ] || fail "bin/$app has a run path: $(run_path "$prefix/bin/$app")"
    local entry="$prefix/share/applications/$app_id.desktop"
    [ -f "$entry" ] || fail "no menu entry share/applications/$app_id.desktop"
    local report
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
    if grep -Eq '(error|warning):' <<<"$report"; then fail "desktop-file-validate: $report"; fi
    grep -qx "Exec=$app" "$entry" || fail "menu entry does not start $app"
    grep -qx "Icon=$app" "$entry" || fail "menu entry does not name the $app icon"
    grep -qx "Name=$title" "$entry" || fail "menu entry is not named after the window title"
    local size png
    for size in "${icon_sizes[@]}"; do
        png="$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
        [ -f "$png" ] || fail "no ${size}x${size} icon"
        [ "$(png_size "$png")" = "${size}x${size}" ] || fail "icon $png is $(png_size "$png")"
    done
    [ -f "$prefix/share/metainfo/$app_id.metainfo.xml" ] || fail "no listing share/metainfo/$app_id.metainfo.xml"
    local page="$prefix/share/man/man1/$app.1.gz"
    gzip -t "$page" 2>/dev/null || fail "no compressed manual page share/man/man1/$app.1.gz"
    zcat "$page" | grep -q "^\.TH TAPEDRILL 1 .*\"tapedrill $version\"" \
        || fail "manual page not of version $version: $(zcat "$page" | grep '^\.TH')"
    local doc="$prefix/share/doc/$app"
    grep -qx 'License: GPL-3+' "$doc/copyright" 2>/dev/null || fail "no GPL-3+ copyright in share/doc/$app"
    local latest
    latest=$(zcat "$doc/changelog.gz" | head -n1) || fail "no share/doc/$app/changelog.gz"
    [[ $latest == "$app ($version) "* ]] || fail "changelog's latest entry is not $version: $latest"
}

# Builds the package into <dir>; sets deb.
make_package() {
    cpack --config "$build/CPackConfig.cmake" -B "$1" >"$work/cpack.log" 2>&1 \
        || fail "cpack: $(cat "$work/cpack.log")"
    local debs=("$1"/*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "expected one .deb, got: ${debs[*]}"; fi
    deb=${debs[0]}
}

case "$mode" in
tree)
    cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" \
        || fail "cmake --install: $(cat "$work/install.log")"
    check_tree "$work/prefix"
    # Built, it looks nowhere but in the folders it names: an empty entry of a run path
    # is the folder the program is started from.
    path=$(run_path "$build/$app")
    if [ -n "$path" ] && [[ ":$path:" == *::* ]]; then fail "$build/$app has empty run-path entries: [$path]"; fi
    # The PNGs are generated from the icon file: they must still match it.
    python3 "$source/tools/make_icon_png.py" "$source/assets/$app.ico" "$work/icons"
    for size in "${icon_sizes[@]}"; do
        cmp -s "$work/icons/${size}x${size}/apps/$app.png" \
               "$source/assets/hicolor/${size}x${size}/apps/$app.png" \
            || fail "assets/hicolor/${size}x${size} is stale: run tools/make_icon_png.py"
    done
    ;;
listing)
    command -v appstreamcli >/dev/null || { echo "SKIP: appstreamcli is not installed"; exit 77; }
    DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" \
        || fail "cmake --install: $(cat "$work/install.log")"
    # The whole tree, as Debian's lintian has it checked: infos at most.
    report=$(appstreamcli validate-tree --no-net --no-color "$work/root" 2>&1) \
        || fail "appstreamcli validate-tree: $report"
    if grep -Eq '^ *[EW]: ' <<<"$report"; then fail "appstreamcli validate-tree: $report"; fi
    # The listing names the menu entry that is installed beside it, and the release
    # that is built.
    python3 - "$work/root/usr/share" "$app_id" "$version" <<'PY' || fail "listing"
import os, sys, xml.etree.ElementTree as ET
share, app_id, version = sys.argv[1:]
root = ET.parse(os.path.join(share, 'metainfo', app_id + '.metainfo.xml')).getroot()
lang = '{http://www.w3.org/XML/1998/namespace}lang'
problems = []
if root.findtext('id') != app_id:
    problems.append(f'id {root.findtext("id")} is not {app_id}')
launchable = root.findtext("launchable[@type='desktop-id']")
if launchable != app_id + '.desktop':
    problems.append(f'launchable {launchable} is not {app_id}.desktop')
for tag in ('summary', 'description/p'):
    langs = {e.get(lang) for e in root.findall(tag)}
    if not {None, 'ja'} <= langs:
        problems.append(f'{tag} lacks English or Japanese')
newest = root.find('releases/release')
if newest is None or newest.get('version') != version:
    problems.append(f'newest release is not {version}')
for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
    ;;
lintian)
    command -v lintian >/dev/null || { echo "SKIP: lintian is not installed"; exit 77; }
    make_package "$work/out"
    report=$(lintian --display-info "$deb" 2>&1) || true
    echo "$report"
    if grep -Eq '^[EW]: ' <<<"$report"; then fail "lintian found errors or warnings"; fi
    ;;
package)
    make_package "$work/out"

    info=$(dpkg-deb -f "$deb" Package Version Depends)
    grep -qx "Package: $app" <<<"$info" || fail "package name: $info"
    grep -qx "Version: $version" <<<"$info" || fail "package version: $info"
    depends=$(dpkg-deb -f "$deb" Depends)
    grep -Eq '(^|, )libqt6widgets6 \(>= 6\.2\)(,|$)' <<<"$depends" || fail "Depends lacks libqt6widgets6 (>= 6.2): $depends"
    grep -Eq '(^|, )fonts-ipafont-gothic(,|$)' <<<"$depends" || fail "Depends lacks fonts-ipafont-gothic: $depends"
    # Every file root's, nothing writable by others.
    owners=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" || $1 ~ /w.$/')
    [ -z "$owners" ] || fail "files not root's or writable by all: $owners"

    dpkg-deb -x "$deb" "$work/root"
    check_tree "$work/root/usr"

    # The unpacked program starts into its window, and Quit ends it normally.
    start_display
    ASAN_OPTIONS=$x_client_asan_options \
        QT_QPA_PLATFORM=xcb "$work/root/usr/bin/$app" >"$work/app.log" 2>&1 &
    app_pid=$!
    wait_for_window "$app_pid" $(($(now_ms) + 30000))
    click Command1
    quit_deadline=$(($(now_ms) + 10000))
    while kill -0 "$app_pid" 2>/dev/null; do
        [ "$(now_ms)" -lt "$quit_deadline" ] || fail "still running 10 s after Quit"
        sleep 0.05
    done
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "exit status $status after Quit: $(cat "$work/app.log")"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "ok: $mode"
