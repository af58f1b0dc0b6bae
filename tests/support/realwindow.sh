# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034,SC2154  # sets and reads its callers' variables
# What the checks of the running program share in shell, sourced by them: the window's
# facts, the answer to a question, a virtual X display of their own, a clock that stands
# still, what that clock leaves in /dev/shm, and finding, clicking and watching the
# window. The caller sets work (a scratch folder) and defines fail before using any of
# it.

# The window's texts and title are Japanese: the checks, and the programs they start,
# Wine among them, read and write them in UTF-8 whatever the caller's locale (in the C
# locale no window under Wine is found by its title).
export LC_ALL=C.UTF-8

support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# ASAN_OPTIONS for a program on X in a sanitizer build: the X keyboard library
# strndup()s names that are not NUL-terminated, legal but a finding under strict string
# checks.
x_client_asan_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
realwindow=(python3 "$support/realwindow.py")
read -r ScreenWidth ScreenHeight < <("${realwindow[@]}" screen)

# The day the fixed clock shows; each start chooses its own time of day.
readonly Day=2026-01-01

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Reads the window's facts from $1, as the build wrote them. Sets facts, title,
# title_pattern, ClientWidth and ClientHeight.
load_facts() {
    facts=$1
    [ -s "$facts" ] || fail "no window facts in $facts: build the tests first"
    title=$(fact title)
    title_pattern=$("${realwindow[@]}" title-pattern "$facts")
    ClientWidth=$(fact client.width)
    ClientHeight=$(fact client.height)
}

fact() { "${realwindow[@]}" value "$facts" "$1"; }

# The answer to the question on dots $1 and $2, worked out from the tape's physics.
average_speed() { "${realwindow[@]}" answer "$1" "$2"; }

# Starts Xvfb on a free display number and exports DISPLAY. Sets xvfb_pid, which leads
# a process group of its own.
start_display() {
    local started
    started=$("${realwindow[@]}" start-display "$work/xvfb.log") ||
        { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
    read -r xvfb_pid DISPLAY <<<"$started"
    export DISPLAY
}

# Ends that display, if one was started.
stop_display() {
    if [ -n "${xvfb_pid:-}" ]; then kill -- "-$xvfb_pid" 2>/dev/null || true; fi
}

# The clock is faked by preloading its library directly, not through faketime's
# wrapper: the wrapper's semaphore and shared memory, left in /dev/shm when it is
# killed, stop a later wrapper with the same process id from starting, and it waits for
# every process sharing its clock, Wine's session too. The library keeps its own, named
# by the process id, and removes them as the process exits. Sets faketime_lib; fails
# (status 1) where libfaketime is not installed.
find_faketime() {
    faketime_lib=$(find /usr/lib -name libfaketimeMT.so.1 -print -quit)
    [ -n "$faketime_lib" ]
}

# Sets clock to the environment of a program whose wall clock stands still at $Day $1,
# however long its start takes; its pauses run on the real monotonic clock.
clock_at() {
    clock=(LD_PRELOAD="$faketime_lib" FAKETIME="$Day $1" FAKETIME_DONT_FAKE_MONOTONIC=1
           NO_FAKE_STAT=1)
}

# What is new in /dev/shm since shm_mark. Other programs on the machine may come and
# go there meanwhile, so only what is named after a process of the check is its own.
shm_entries() { find /dev/shm -mindepth 1 -maxdepth 1 -printf '%f\n' 2>/dev/null | sort; }
shm_mark() { shm_before=$(shm_entries); }
shm_new() { comm -13 <(echo "$shm_before") <(shm_entries); }

# A killed process cannot remove the clock library's files: removes those of processes
# $@, or with "all", every one that is new.
shm_remove_clock_files() {
    local name
    while IFS= read -r name; do
        [[ $name =~ ^(sem\.)?faketime_(sem|shm)_([0-9]+)$ ]] || continue
        if [ "$1" = all ] || [[ " $* " == *" ${BASH_REMATCH[3]} "* ]]; then
            rm -f -- "/dev/shm/$name"
        fi
    done < <(shm_new)
}

# Prints and removes what is new and named with the id of one of processes $@.
shm_left_by() {
    local name pids
    pids=$(IFS='|'; echo "$*")
    [ -n "$pids" ] || return 0
    while IFS= read -r name; do
        if grep -Eq "(^|[^0-9])($pids)([^0-9]|$)" <<<"$name"; then
            echo "/dev/shm/$name"
            rm -f -- "/dev/shm/$name"
        fi
    done < <(shm_new)
}

find_window() { xdotool search --onlyvisible --name "$title_pattern" 2>/dev/null | head -n 1; }
window_shown() { [ -n "$(find_window)" ]; }

# Waits until program $1 shows its window, failing if the program ends first or the
# time (now_ms) passes $2. Sets win, and left and top as place_window does.
wait_for_window() {
    win=""
    while [ -z "$win" ]; do
        kill -0 "$1" 2>/dev/null || fail "the program ended before its window showed"
        [ "$(now_ms)" -lt "$2" ] || fail "no window \"$title\" in time"
        sleep 0.05
        win=$(find_window) || true
    done
    place_window "$win"
}

# Sets left and top to the screen position of window $1's client area, which must have
# the window's size.
place_window() {
    local geometry width height
    geometry=$(xdotool getwindowgeometry --shell "$1")
    left=$(sed -n 's/^X=//p' <<<"$geometry")
    top=$(sed -n 's/^Y=//p' <<<"$geometry")
    width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
    if [ "$width" -ne "$ClientWidth" ] || [ "$height" -ne "$ClientHeight" ]; then
        fail "client area ${width}x${height}, not ${ClientWidth}x${ClientHeight}"
    fi
}

# Clicks the middle of control $1 (an objectName: Command1, Command2(7), ...).
click() {
    local x y
    read -r x y < <("${realwindow[@]}" centre "$facts" "$1")
    xdotool mousemove $((left + x)) $((top + y)) click 1
}

# A screenshot of the whole display as $work/$1.ppm.
shoot() { import -silent -window root -depth 8 "ppm:$work/$1.ppm"; }

dots_in() { "${realwindow[@]}" dots "$facts" "$work/$1.ppm" "$left" "$top"; }

# Screenshots as $1 until at least $2 of the ten dots show, failing once the time
# (now_ms) passes $3. Sets dots_at, the time they did.
wait_for_dots() {
    while :; do
        shoot "$1"
        if [ "$(dots_in "$1")" -ge "$2" ]; then dots_at=$(now_ms); return 0; fi
        [ "$(now_ms)" -lt "$3" ] || fail "fewer than $2 dots on screen"
        sleep 0.02
    done
}
