#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X display with no window manager, seen and used as a
# user would: the first frame the same as the window painted afresh once it has
# started, the picture on the screen, the first question following the seconds of the
# clock, and Quit or closing the window ending the program at once with status 0.
# usage: real_window.sh <tapedrill executable> <window-facts.json> <first-frame preload>
#   (the preload is tests/support/FirstFrame.cpp, built)
#   KEEP=1 keeps the screenshots and logs.
set -euo pipefail
set -m # every program started here gets a process group of its own, to clean it up

app=$(realpath "$1")
first_frame=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
xwindow=(python3 "$here/xwindow.py")
# shellcheck source=SCRIPTDIR/../../support/realwindow.sh
. "$here/../../support/realwindow.sh"

for tool in Xvfb xdotool import python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
find_faketime || { echo "SKIP: libfaketime is not installed"; exit 77; }

# What the user sees is the window going; the process may take longer to be reaped on a
# loaded machine. A sanitizer build runs several times slower and scans for leaks as it
# exits: it is there to find memory faults, so it gets more time for both.
if ldd "$app" | grep 'libasan' >/dev/null; then
    readonly EndWithinMs=1500 ExitWithinMs=3000
else
    readonly EndWithinMs=500 ExitWithinMs=1500
fi

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
started_pids=() # every process started here, to tell what it left in /dev/shm
shm_mark
cleanup() {
    local status=$? left
    if [ -n "$app_pid" ]; then
        kill -- "-$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        shm_remove_clock_files "$app_pid"
    fi
    stop_display
    wait 2>/dev/null || true
    left=$(shm_left_by "${started_pids[@]}")
    if [ -n "$left" ]; then
        echo "FAIL: left behind: $left"
        status=1
    fi
    if [ -n "${KEEP:-}" ]; then echo "kept: $work"; else rm -rf "$work"; fi
    exit "$status"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    if [ -s "$work/app.err" ]; then sed 's/^/    program: /' "$work/app.err"; fi
    exit 1
}

load_facts "$2"
start_display
started_pids+=("$xvfb_pid")
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
unset WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Starts the program as if the clock read $1 (its seconds seed the questions) and waits
# for its window, which must be centred at its designed size. With $2 "first", the
# screen as the first frame left it is shot as $work/first.ppm, the program held still
# meanwhile. Sets app_pid, win, left, top.
start_at() {
    # For a sanitizer build: the clock library is preloaded ahead of the sanitizer's.
    clock_at "$1"
    local started=("${clock[@]}")
    if [ "${2:-}" = first ]; then
        started+=(LD_PRELOAD="$faketime_lib:$first_frame" TAPEDRILL_FIRST_FRAME=stop)
    fi
    env ASAN_OPTIONS="$x_client_asan_options:verify_asan_link_order=0" \
        "${started[@]}" "$app" 2>"$work/app.err" &
    app_pid=$!
    started_pids+=("$app_pid")
    if [ "${2:-}" = first ]; then
        wait_until_stopped "$app_pid" $(($(now_ms) + 20000))
        shoot first
        kill -CONT "$app_pid"
    fi
    wait_for_window "$app_pid" $(($(now_ms) + 10000))
    # Centred: the odd pixel of the height may go either way.
    local off_centre_x=$((2 * left - (ScreenWidth - ClientWidth)))
    local off_centre_y=$((2 * top - (ScreenHeight - ClientHeight)))
    if [ "${off_centre_x#-}" -gt 1 ] || [ "${off_centre_y#-}" -gt 1 ]; then
        fail "window at $left,$top, not centred on the ${ScreenWidth}x${ScreenHeight} screen"
    fi
}

# Waits until program $1 has stopped itself, failing if it ends first or the time
# (now_ms) passes $2.
wait_until_stopped() {
    until [[ $(ps -o stat= -p "$1") == T* ]]; do
        kill -0 "$1" 2>/dev/null || fail "the program ended before its first frame"
        [ "$(now_ms)" -lt "$2" ] || fail "no first frame in time"
        sleep 0.01
    done
}

# Called right after the click or the request to close was sent: the window must be
# gone within EndWithinMs and the process within ExitWithinMs, with status 0.
expect_end() {
    local since what=$1 status=0 gone="" exited=""
    since=$(now_ms)
    while [ $(($(now_ms) - since)) -lt $((ExitWithinMs + 2000)) ]; do
        if [ -z "$gone" ] && ! window_shown; then gone=$(($(now_ms) - since)); fi
        if ! kill -0 "$app_pid" 2>/dev/null; then
            exited=$(($(now_ms) - since))
            [ -n "$gone" ] || gone=$exited
            break
        fi
        sleep 0.01
    done
    [ -n "$exited" ] || fail "$what: still running after $(($(now_ms) - since)) ms"
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "$what: exit status $status"
    [ "$gone" -le "$EndWithinMs" ] || fail "$what: the window stayed ${gone} ms"
    [ "$exited" -le "$ExitWithinMs" ] || fail "$what: took ${exited} ms to end"
    echo "ok - $what: window gone after ${gone} ms, ended with status 0 after ${exited} ms"
}

# The dots are still being drawn: enough are missing to leave time for a click.
expect_drawing() {
    local shown
    shown=$(dots_in "$1")
    if [ "$shown" -lt 1 ] || [ "$shown" -gt 7 ]; then
        fail "$2: $shown dots on screen, so not caught while the dots appear"
    fi
}

# 1. The first frame: what it leaves to later (a face, the icon) changes nothing on the
#    screen, so it is the frame the window paints from scratch once it has started, when
#    it is mapped again, pixel for pixel but for the dots, which come one by one. Then
#    the whole picture once the dots are drawn; then closing the waiting window.
start_at 10:15:07 first
wait_for_dots drawn 10 $(($(now_ms) + 10000))
xdotool windowunmap --sync "$win"
xdotool windowmap --sync "$win"
wait_for_dots repainted 10 $(($(now_ms) + 10000))
"${xwindow[@]}" same-window "$facts" "$work/first.ppm" "$work/repainted.ppm" "$left" "$top" ||
    fail "the first frame differs from the window painted afresh"
echo "ok - the first frame is the window as painted afresh once started"
"${xwindow[@]}" picture "$facts" "$work/drawn.ppm" "$left" "$top" || fail "the picture on screen"
echo "ok - frame, dots and dimension diagram on screen"
"${xwindow[@]}" question "$facts" "$work/drawn.ppm" "$left" "$top" "$work/q-10-15-07"
"${xwindow[@]}" close "$win"
expect_end "closing the waiting window"

# 2. The same seconds at another time of day pose the same first question; Quit
#    clicked while the dots appear.
start_at 14:02:07
wait_for_dots posed 1 $(($(now_ms) + 10000))
"${xwindow[@]}" question "$facts" "$work/posed.ppm" "$left" "$top" "$work/q-14-02-07"
expect_drawing posed "Quit"
click Command1
expect_end "Quit during the dots"
cmp -s "$work/q-10-15-07" "$work/q-14-02-07" ||
    fail "starts at 10:15:07 and 14:02:07 posed different first questions"
echo "ok - starts at 10:15:07 and 14:02:07 pose the same first question"

# 3. Other seconds: the boxes do show the question (some seed soon poses another);
#    closing the window while the dots appear.
for seconds in 08 09 10 11 12 13; do
    start_at "10:15:$seconds"
    wait_for_dots posed 1 $(($(now_ms) + 10000))
    "${xwindow[@]}" question "$facts" "$work/posed.ppm" "$left" "$top" "$work/q-other"
    if ! cmp -s "$work/q-10-15-07" "$work/q-other"; then break; fi
    "${xwindow[@]}" close "$win"
    expect_end "closing the window (seconds $seconds)"
done
cmp -s "$work/q-10-15-07" "$work/q-other" &&
    fail "seconds 07 to 13 all showed the same first question"
echo "ok - seconds $seconds pose another first question than seconds 07"
expect_drawing posed "closing"
"${xwindow[@]}" close "$win"
expect_end "closing the window during the dots"
