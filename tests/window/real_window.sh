#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X display with no window manager, seen and used as a
# user would: the picture on the screen, the first question following the seconds of
# the clock, and Quit or closing the window ending the program at once with status 0.
# usage: real_window.sh <tapedrill executable>   (KEEP=1 keeps the screenshots and logs)
set -euo pipefail
set -m # every program started here gets a process group of its own, to clean it up

app=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
xwindow=(python3 "$here/xwindow.py")
# shellcheck source=SCRIPTDIR/../support/geometry.sh
. "$here/../support/geometry.sh"
# shellcheck source=SCRIPTDIR/../support/xdisplay.sh
. "$here/../support/xdisplay.sh"

for tool in Xvfb xdotool import python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
# The clock is faked by preloading its library directly, not through faketime's
# wrapper, whose semaphore and shared memory in /dev/shm, left when it is killed, stop a
# later wrapper with the same process id from starting. The library keeps its own,
# named by the program's process id, and removes them as the program exits.
faketime_lib=$(find /usr/lib -name libfaketimeMT.so.1 -print -quit)
[ -n "$faketime_lib" ] || { echo "SKIP: libfaketime is not installed"; exit 77; }

# What the user sees is the window going; the process may take longer to be reaped on a
# loaded machine. A sanitizer build runs several times slower and scans for leaks as it
# exits: it is there to find memory faults, so it gets more time for both.
if ldd "$app" | grep 'libasan' >/dev/null; then
    readonly EndWithinMs=1500 ExitWithinMs=3000
else
    readonly EndWithinMs=500 ExitWithinMs=1500
fi
readonly Day=2026-01-01

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
started_pids=() # every process started here, to tell what it left in /dev/shm
shm_entries() { find /dev/shm -mindepth 1 -maxdepth 1 -printf '%f\n' 2>/dev/null | sort; }
shm_before=$(shm_entries)
cleanup() {
    local status=$? pids name
    if [ -n "$app_pid" ]; then
        kill -- "-$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        # Killed, the program could not remove the clock library's files.
        rm -f -- "/dev/shm/sem.faketime_sem_$app_pid" "/dev/shm/faketime_shm_$app_pid"
    fi
    if [ -n "$xvfb_pid" ]; then kill -- "-$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    # What is new in /dev/shm and named with the id of a process started here was left
    # by this run; other programs on the machine may come and go there meanwhile.
    pids=$(IFS='|'; echo "${started_pids[*]}")
    while IFS= read -r name; do
        if [ -n "$pids" ] && grep -Eq "(^|[^0-9])($pids)([^0-9]|$)" <<<"$name"; then
            echo "FAIL: left behind: /dev/shm/$name"
            rm -f -- "/dev/shm/$name"
            status=1
        fi
    done < <(comm -13 <(echo "$shm_before") <(shm_entries))
    if [ -n "${KEEP:-}" ]; then echo "kept: $work"; else rm -rf "$work"; fi
    exit "$status"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    if [ -s "$work/app.err" ]; then sed 's/^/    program: /' "$work/app.err"; fi
    exit 1
}

start_display
started_pids+=("$xvfb_pid")
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
unset WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Starts the program as if the clock read $1 (its seconds seed the questions) and waits
# for its window, which must be centred at its designed size. Sets app_pid, win, left,
# top.
start_at() {
    # The wall clock stands still at $1, however long the start takes; pauses run on
    # the real monotonic clock. For a sanitizer build: the clock library is preloaded
    # ahead of the sanitizer's, and the X keyboard library strndup()s names that are
    # not NUL-terminated (legal, but a finding under strict string checks).
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:strict_string_checks=0" \
        LD_PRELOAD="$faketime_lib" FAKETIME="$Day $1" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        NO_FAKE_STAT=1 "$app" 2>"$work/app.err" &
    app_pid=$!
    started_pids+=("$app_pid")
    local deadline=$(($(now_ms) + 10000))
    win=""
    while [ -z "$win" ]; do
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start-up (at $1)"
        [ "$(now_ms)" -lt "$deadline" ] || fail "no window within 10 s of a start at $1"
        sleep 0.05
        win=$(xdotool search --onlyvisible --name '^Tessuri' 2>/dev/null | head -n 1) || true
    done
    place_window "$win"
    # Centred: the odd pixel of the height may go either way.
    local off_centre_x=$((2 * left - (ScreenWidth - WindowWidth)))
    local off_centre_y=$((2 * top - (ScreenHeight - WindowHeight)))
    if [ "${off_centre_x#-}" -gt 1 ] || [ "${off_centre_y#-}" -gt 1 ]; then
        fail "window at $left,$top, not centred on the ${ScreenWidth}x${ScreenHeight} screen"
    fi
}

dots_in() { "${xwindow[@]}" dots "$work/$1.ppm" "$left" "$top"; }

# Screenshots until at least $2 dots show; the shot is $1.ppm. Fails after 10 s.
wait_for_dots() {
    local deadline=$(($(now_ms) + 10000))
    while :; do
        shoot "$1"
        [ "$(dots_in "$1")" -ge "$2" ] && return 0
        [ "$(now_ms)" -lt "$deadline" ] || fail "fewer than $2 dots after 10 s"
        sleep 0.05
    done
}

window_shown() { [ -n "$(xdotool search --onlyvisible --name '^Tessuri' 2>/dev/null)" ]; }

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

# 1. The whole picture once the dots are drawn; then closing the waiting window.
start_at 10:15:07
wait_for_dots drawn 10
"${xwindow[@]}" picture "$work/drawn.ppm" "$left" "$top" || fail "the picture on screen"
echo "ok - frame, dots and dimension diagram on screen"
"${xwindow[@]}" question "$work/drawn.ppm" "$left" "$top" "$work/q-10-15-07"
"${xwindow[@]}" close "$win"
expect_end "closing the waiting window"

# 2. The same seconds at another time of day pose the same first question; Quit
#    clicked while the dots appear.
start_at 14:02:07
wait_for_dots posed 1
"${xwindow[@]}" question "$work/posed.ppm" "$left" "$top" "$work/q-14-02-07"
expect_drawing posed "Quit"
xdotool mousemove $((left + QuitX)) $((top + QuitY)) click 1
expect_end "Quit during the dots"
cmp -s "$work/q-10-15-07" "$work/q-14-02-07" ||
    fail "starts at 10:15:07 and 14:02:07 posed different first questions"
echo "ok - starts at 10:15:07 and 14:02:07 pose the same first question"

# 3. Other seconds: the boxes do show the question (some seed soon poses another);
#    closing the window while the dots appear.
for seconds in 08 09 10 11 12 13; do
    start_at "10:15:$seconds"
    wait_for_dots posed 1
    "${xwindow[@]}" question "$work/posed.ppm" "$left" "$top" "$work/q-other"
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
