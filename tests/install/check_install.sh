#!/usr/bin/env bash
# Checks what a user gets from an install or from the Debian package.
#   check_install.sh tree    <build dir> <source dir>   cmake --install into a scratch prefix
#   check_install.sh package <build dir> <source dir>   cpack, then inspect, unpack and start it
set -euo pipefail

mode=$1
build=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)
scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

readonly app=tapedrill
readonly title='Tessuriの練習問題'
readonly icon_sizes=(16 32 256)
# Quit, in window coordinates: the middle of the button at 688, 8, 97 x 33.
readonly quit_x=736 quit_y=24

png_size() { # prints "<width>x<height>" from the PNG header
    local w h
    w=$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')
    h=$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')
    echo "${w}x${h}"
}

# The installed files under <root>/<prefix>: program, menu entry, icons.
check_tree() {
    local prefix=$1
    [ -x "$prefix/bin/$app" ] || fail "no executable bin/$app"
    local entry="$prefix/share/applications/$app.desktop"
    [ -f "$entry" ] || fail "no menu entry share/applications/$app.desktop"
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
}

# Starts a private X server; sets DISPLAY.
start_x() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
    pids+=($!)
    local i
    for i in $(seq 100); do
        [ -s "$scratch/display" ] && break
        sleep 0.1
    done
    [ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
    export DISPLAY=":$(head -n1 "$scratch/display")"
}

case "$mode" in
tree)
    cmake --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" \
        || fail "cmake --install: $(cat "$scratch/install.log")"
    check_tree "$scratch/prefix"
    # The PNGs are generated from the icon file: they must still match it.
    python3 "$source/tools/make_icon_png.py" "$source/assets/$app.ico" "$scratch/icons"
    for size in "${icon_sizes[@]}"; do
        cmp -s "$scratch/icons/${size}x${size}/apps/$app.png" \
               "$source/assets/hicolor/${size}x${size}/apps/$app.png" \
            || fail "assets/hicolor/${size}x${size} is stale: run tools/make_icon_png.py"
    done
    ;;
package)
    cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 \
        || fail "cpack: $(cat "$scratch/cpack.log")"
    debs=("$scratch"/out/*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
    deb=${debs[0]}

    info=$(dpkg-deb -f "$deb" Package Depends)
    grep -qx "Package: $app" <<<"$info" || fail "package name: $info"
    depends=$(dpkg-deb -f "$deb" Depends)
    grep -Eq '(^|, )libqt6widgets6 \(>= 6\.2\)(,|$)' <<<"$depends" || fail "Depends lacks libqt6widgets6 (>= 6.2): $depends"
    grep -Eq '(^|, )fonts-ipafont-gothic(,|$)' <<<"$depends" || fail "Depends lacks fonts-ipafont-gothic: $depends"

    dpkg-deb -x "$deb" "$scratch/root"
    check_tree "$scratch/root/usr"

    # The unpacked program starts into its window, and Quit ends it normally.
    start_x
    # For a sanitizer build: the X keyboard library strndup()s names that are not
    # NUL-terminated, legal but a finding under strict string checks.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" \
        QT_QPA_PLATFORM=xcb "$scratch/root/usr/bin/$app" >"$scratch/app.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -n1) \
        || fail "no window \"$title\" within 30 s: $(cat "$scratch/app.log")"
    xdotool mousemove --window "$window" "$quit_x" "$quit_y" click 1
    for i in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app_pid" 2>/dev/null; then fail "still running 10 s after Quit"; fi
    status=0
    wait "$app_pid" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after Quit: $(cat "$scratch/app.log")"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "ok: $mode"
