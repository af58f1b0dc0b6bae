#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program under Wine on a virtual X display with no window manager, seen and
# used as a user would: the picture once the dots are drawn, the question read off the
# screen, its answer built on the keypad and entered giving ○ in result cell 1, and
# Quit ending it with status 0. Prints
# the time from start to the first dot and from the click on Quit to the end.
# usage: wine_window.sh [--smoke] [--facts=<window-facts.json>] <tapedrill.exe> <wine prefix>
#   --smoke: only start, wait for the first dot and Quit (for an installed copy)
#   --facts: the window's facts; by default those the build left beside the program
#   SHOT=<file.png> keeps the screenshot taken after the dots; KEEP=1 keeps all of them.
set -euo pipefail
set -m # every program started here gets a process group of its own, to clean it up

smoke=""
facts_file=""
while :; do
    case "${1:-}" in
        --smoke) smoke=1; shift ;;
        --facts=*) facts_file=${1#--facts=}; shift ;;
        *) break ;;
    esac
done
app=$(realpath "$1")
prefix=$(realpath -m "$2")
[ -n "$facts_file" ] || facts_file=$(dirname "$app")/window-facts.json
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../tools/wine-run.sh
checks=(python3 "$here/wine_window.py")
# shellcheck source=SCRIPTDIR/../support/realwindow.sh
. "$here/../support/realwindow.sh"

for tool in Xvfb xdotool import convert python3 wine wineserver; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
# The clock stands still at the start time for the program alone.
find_faketime || { echo "FAIL: libfaketime is not installed"; exit 1; }

readonly Seconds=07                  # the seconds the clock reads at start-up
readonly StartWithinMs=60000 ExitWithinMs=10000 ShowWithinMs=10000

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
shm_mark
cleanup() {
    if [ -n "$app_pid" ]; then kill -- "-$app_pid" 2>/dev/null || true; fi
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    stop_display
    wait 2>/dev/null || true
    # Wine's processes that ran on the fixed clock end killed: /dev/shm is left as it
    # was found.
    shm_remove_clock_files all
    if [ -n "${KEEP:-}" ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    if [ -s "$work/app.err" ]; then sed 's/^/    program: /' "$work/app.err" | tail -n 20; fi
    exit 1
}

load_facts "$facts_file"
start_display

"$wine_run" --prefix="$prefix" --setup
# A session left running in this prefix (the tests' has no display) ends first.
WINEPREFIX=$prefix wineserver --kill 2>/dev/null || true
WINEPREFIX=$prefix wineserver --wait 2>/dev/null || true

# Starts the program and waits for its window at the designed size; with "at", on a
# clock that stands at 10:15:$Seconds. Sets app_pid, started (ms), shown_ms (the time
# until the window showed), win, left, top.
start() {
    clock=()
    if [ "${1:-}" = at ]; then clock_at "10:15:$Seconds"; fi
    started=$(now_ms)
    env "${clock[@]}" QT_QPA_PLATFORM=windows \
        "$wine_run" --prefix="$prefix" "$app" 2>"$work/app.err" &
    app_pid=$!
    wait_for_window "$app_pid" $((started + StartWithinMs))
    shown_ms=$(($(now_ms) - started))
}

# Screenshots until at least $2 dots show; the shot is $1.ppm. Sets dots_ms, the time
# since the start when they did.
dots_since_start() {
    wait_for_dots "$1" "$2" $((started + StartWithinMs))
    dots_ms=$((dots_at - started))
}

# What the inside of control $1 shows in shot $2, as a digest.
shown_in() { "${checks[@]}" region "$facts" "$1" "$work/$2.ppm" "$left" "$top"; }

# Screenshots as $2 until control $1 shows something other than $shown and has
# settled, the same in two shots in a row; sets shown to that. $3 says what was done.
shoot_when_changed() {
    local previous="" now since
    since=$(now_ms)
    while :; do
        shoot "$2"
        now=$(shown_in "$1" "$2")
        if [ "$now" != "$shown" ] && [ "$now" = "$previous" ]; then shown=$now; return 0; fi
        [ $(($(now_ms) - since)) -lt "$ShowWithinMs" ] || fail "$1 showed nothing new $ShowWithinMs ms after $3"
        previous=$now
    done
}

# Clicks Quit; the program must end with status 0. Sets exit_ms, the time from the click.
quit() {
    local clicked status=0
    clicked=$(now_ms)
    click Command1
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
    dots_since_start first 1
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
dots_since_start first 1
first_shown=$shown_ms first_dot=$dots_ms
dots_since_start drawn 10
"${checks[@]}" picture "$facts" "$work/drawn.ppm" "$left" "$top" || fail "the picture on screen"
echo "ok - frame, ten dots and dimension diagram at their places"
if [ -n "${SHOT:-}" ]; then
    convert "$work/drawn.ppm" -crop "${ClientWidth}x${ClientHeight}+$left+$top" +repage "$SHOT"
fi
[ -z "$("${checks[@]}" cell "$facts" "$work/drawn.ppm" "$left" "$top")" ] ||
    fail "result cell 1 is not empty before Input"

# The question, read off the screen as a user reads it: each digit keyed in and
# entered shows in the answer box, in the question boxes' face and size, and the boxes
# are read by the nearest of the ten. No answer is a single digit, so each is marked ×.
shown=$(shown_in Text5 drawn)
digit_shots=()
for digit in 0 1 2 3 4 5 6 7 8 9; do
    click "Command2(10)"
    click "Command2($digit)"
    click Command3
    shoot_when_changed Text5 "digit-$digit" "clear, $digit and Input"
    digit_shots+=("$work/digit-$digit.ppm")
done
question=$("${checks[@]}" question "$facts" "$work/drawn.ppm" "$left" "$top" "${digit_shots[@]}") ||
    fail "the question boxes could not be read"
read -r dot_a dot_b <<<"$question"
echo "ok - the question reads dots $dot_a and $dot_b"

# Each key shows in the entry box before the next is pressed.
answer=$(average_speed "$dot_a" "$dot_b")
shown=$(shown_in Text7 digit-9)
click "Command2(10)"
shoot_when_changed Text7 cleared "the clear key"
for ((i = 0; i < ${#answer}; i++)); do
    click "Command2(${answer:i:1})"
    shoot_when_changed Text7 "keyed-$i" "key ${answer:i:1} of $answer"
done
click Command3
mark=""
since=$(now_ms)
# The wrong answers left ×; a shot taken while the cell is painted may show part of a
# mark.
while [ "$mark" != "○" ]; do
    [ $(($(now_ms) - since)) -lt "$ShowWithinMs" ] ||
        fail "after keying in $answer and Input, result cell 1 shows '$mark', not ○, for $ShowWithinMs ms"
    shoot answered
    mark=$("${checks[@]}" cell "$facts" "$work/answered.ppm" "$left" "$top")
done
echo "ok - $answer on the keypad and Input give ○ in result cell 1"
quit
first_exit=$exit_ms
echo "ok - Quit ended the program with status 0"

# 2. Once more, to see how the times vary.
start at
dots_since_start warm 1
warm_shown=$shown_ms warm_first_dot=$dots_ms
dots_since_start warm-drawn 10
quit
echo "ok - a second start and Quit"

echo "start to window, to first dot, session running: ${first_shown} ms, ${first_dot} ms; then ${warm_shown} ms, ${warm_first_dot} ms"
echo "click on Quit to exit: ${first_exit} ms, then ${exit_ms} ms"
