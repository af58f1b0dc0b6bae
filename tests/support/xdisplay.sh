# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034,SC2154  # sets and reads its caller's variables
# What the real-window checks share, sourced by them: a virtual X display of their own
# and where the drill's window sits on it. The caller sources geometry.sh first, sets
# work and defines fail.

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts Xvfb on a free display number (Xvfb writes it to fd 3) and exports DISPLAY.
# Sets xvfb_pid.
start_display() {
    Xvfb -displayfd 3 -screen 0 "${ScreenWidth}x${ScreenHeight}x24" -nolisten tcp \
        3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
}

# Sets left and top to the screen position of window $1's client area, which must have
# the designed size.
place_window() {
    local geometry width height
    geometry=$(xdotool getwindowgeometry --shell "$1")
    left=$(sed -n 's/^X=//p' <<<"$geometry")
    top=$(sed -n 's/^Y=//p' <<<"$geometry")
    width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
    if [ "$width" -ne "$WindowWidth" ] || [ "$height" -ne "$WindowHeight" ]; then
        fail "client area ${width}x${height}, not ${WindowWidth}x${WindowHeight}"
    fi
}

# A screenshot of the whole display as $work/$1.ppm.
shoot() { import -silent -window root -depth 8 "ppm:$work/$1.ppm"; }
