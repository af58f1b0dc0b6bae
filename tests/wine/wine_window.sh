#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program under Wine on a virtual X display with no window manager, seen and
# used as a user would: the picture once the dots are drawn, one answer built on the
# keypad and entered giving ○ in result cell 1, and Quit ending it with status 0. Prints
# the time from start to the first dot and from the click on Quit to the end.
# usage: wine_window.sh [--smoke] <tapedrill.exe> <wine prefix>
#   --smoke: only start, wait for the first dot and Quit (for an installed copy)
#   SHOT=<file.png> keeps the screenshot taken after the dots; KEEP=1 keeps all of them.
set -euo pipefail
set -m # every program started here gets a process group of its own, to clean it up

smoke=""
if [ "${1:-}" = "--smoke" ]; then smoke=1; shift; fi
app=$(realpath "$1")
prefix=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../tools/wine-run.sh
checks=(python3 "$here/wine_window.py")
# shellcheck source=SCRIPTDIR/../support/geometry.sh
. "$here/../support/geometry.sh"
# shellcheck source=SCRIPTDIR/../support/xdisplay.sh
. "$here/../support/xdisplay.sh"

for tool in Xvfb xdotool import convert python3 wine wineserver; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
# The clock stands still at the start time for the program alone. The library is
# preloaded directly: under faketime's own wrapper, which waits for every process
# sharing its clock, the program's end is not seen until Wine's session ends.
faketime_lib=$(find /usr/lib -name libfaketimeMT.so.1 -print -quit)
[ -n "$faketime_lib" ] || { echo "FAIL: libfaketime is not installed"; exit 1; }

readonly Seconds=07                  # the seconds the clock reads at start-up
readonly StartWithinMs=60000 ExitWithinMs=10000
readonly Day=2026-01-01

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
shm_entries() { find /dev/shm -mindepth 1 -maxdepth 1 -printf '%f\n' 2>/dev/null | sort; }
shm_before=$(shm_entries)
cleanup() {
    local name
    if [ -n "$app_pid" ]; then kill -- "-$app_pid" 2>/dev/null || true; fi
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    if [ -n "$xvfb_pid" ]; then kill -- "-$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    # Wine's processes that ran on the fixed clock end killed, before the clock library
    # could remove its semaphore and shared memory: /dev/shm is left as it was found.
    while IFS= read -r name; do
        if [[ $name =~ ^(sem\.)?faketime_(sem|shm)_[0-9]+$ ]]; then rm -f -- "/dev/shm/$name"; fi
    done < <(comm -13 <(echo "$shm_before") <(shm_entries))
    if [ -n "${KEEP:-}" ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    if [ -s "$work/app.err" ]; then sed 's/^/    program: /' "$work/app.err" | tail -n 20; fi
    exit 1
}

start_display

"$wine_run" --prefix="$prefix" --setup
# A session left running in this prefix (the tests' has no display) ends first.
WINEPREFIX=$prefix wineserver --kill 2>/dev/null || true
WINEPREFIX=$prefix wineserver --wait 2>/dev/null || true

dots_in() { "${checks[@]}" dots "$work/$1.ppm" "$left" "$top"; }
click() { xdotool mousemove $((left + $1)) $((top + $2)) click 1; }

# Starts the program and waits for its window at the designed size; with "at", on a
# clock that stands at 10:15:$Seconds. Sets app_pid, started (ms), shown_ms (the time
# until the window showed), win, left, top.
start() {
    local clock=()
    if [ "${1:-}" = at ]; then
        clock=(LD_PRELOAD="$faketime_lib" FAKETIME="$Day 10:15:$Seconds"
               FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1)
    fi
    started=$(now_ms)
    env "${clock[@]}" QT_QPA_PLATFORM=windows \
        "$wine_run" --prefix="$prefix" "$app" 2>"$work/app.err" &
    app_pid=$!
    win=""
    while [ -z "$win" ]; do
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended at start-up"
        [ $(($(now_ms) - started)) -lt "$StartWithinMs" ] || fail "no window within $StartWithinMs ms"
        sleep 0.05
        win=$(xdotool search --onlyvisible --name '^Tessuri' 2>/dev/null | head -n 1) || true
    done
    shown_ms=$(($(now_ms) - started))
    place_window "$win"
}

# Screenshots until at least $2 dots show; the shot is $1.ppm. Sets dots_ms, the time
# since the start when they did.
wait_for_dots() {
    while :; do
        shoot "$1"
        if [ "$(dots_in "$1")" -ge "$2" ]; then dots_ms=$(($(now_ms) - started)); return 0; fi
        [ $(($(now_ms) - started)) -lt "$StartWithinMs" ] || fail "fewer than $2 dots on screen"
        sleep 0.02
    done
}

# Clicks Quit; the program must end with status 0. Sets exit_ms, the time from the click.
quit() {
    local clicked status=0
    clicked=$(now_ms)
    click "$QuitX" "$QuitY"
    while kill -0 "$app_pid" 2>/dev/null; do
        [ $(($(now_ms) - clicked)) -lt "$ExitWithinMs" ] || fail "still running $ExitWithinMs ms after Quit"
        sleep 0.01
    done
    wait "$app_pid" || status=$?
    app_pid=""
    exit_ms=$(($(now_ms) - clicked))
    [ "$status" -eq 0 ] || fail "Quit: exit status $status"
}

# With no Wine session running: the start includes the session's.
if [ -n "$smoke" ]; then
    start
    wait_for_dots first 1
    quit
    echo "ok - $(basename "$app") started and Quit ended it with status 0"
    echo "start to window, to first dot, no session running: $shown_ms ms, $dots_ms ms; click on Quit to exit: $exit_ms ms"
    exit 0
fi

# Wine's session, on the real clock and this display, outlives the program's starts.
WINEPREFIX=$prefix wineserver --persistent
QT_QPA_PLATFORM=windows "$wine_run" --prefix="$prefix" cmd /c exit

# 1. The picture, one answer, Quit.
start at
wait_for_dots first 1
first_shown=$shown_ms first_dot=$dots_ms
wait_for_dots drawn 10
"${checks[@]}" picture "$work/drawn.ppm" "$left" "$top" || fail "the picture on screen"
echo "ok - frame, ten dots and dimension diagram at their places"
if [ -n "${SHOT:-}" ]; then
    convert "$work/drawn.ppm" -crop "${WindowWidth}x${WindowHeight}+$left+$top" +repage "$SHOT"
fi

[ -z "$("${checks[@]}" cell "$work/drawn.ppm" "$left" "$top")" ] || fail "result cell 1 is not empty before Input"
answer=$("${checks[@]}" answer "$((10#$Seconds))")
for ((i = 0; i < ${#answer}; i++)); do
    digit=${answer:i:1}
    click "${KeyX[digit]}" "${KeyY[digit]}"
    sleep 0.1
done
click "$InputX" "$InputY"
mark=""
for _ in $(seq 50); do
    sleep 0.1
    shoot answered
    mark=$("${checks[@]}" cell "$work/answered.ppm" "$left" "$top")
    # A shot taken while the cell is being painted may show part of a mark.
    [ "$mark" = "○" ] || [ "$mark" = "×" ] && break
done
[ "$mark" = "○" ] || fail "after keying in $answer and Input, result cell 1 shows '$mark', not ○"
echo "ok - $answer on the keypad and Input give ○ in result cell 1"
quit
first_exit=$exit_ms
echo "ok - Quit ended the program with status 0"

# 2. Once more, to see how the times vary.
start at
wait_for_dots warm 1
warm_shown=$shown_ms warm_first_dot=$dots_ms
wait_for_dots warm-drawn 10
quit
echo "ok - a second start and Quit"

echo "start to window, to first dot, session running: ${first_shown} ms, ${first_dot} ms; then ${warm_shown} ms, ${warm_first_dot} ms"
echo "click on Quit to exit: ${first_exit} ms, then ${exit_ms} ms"
