# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034  # read by the scripts that source it
# Where the scripts that drive the real window click and look, in pixels of the
# window's client area, and the virtual screen they run it on. Sourced.

readonly ScreenWidth=1024 ScreenHeight=768
readonly WindowWidth=792 WindowHeight=573

# The middles of the buttons a script clicks.
readonly QuitX=736 QuitY=24    # Command1
readonly InputX=648 InputY=552 # Command3
# The digit keys 0 to 9 (Command2): three columns, 7 8 9 at the top, 0 below 1.
readonly KeyX=(600 600 648 696 600 648 696 600 648 696)
readonly KeyY=(520 488 488 488 456 456 456 424 424 424)
