#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The checks start virtual displays of their own, whose sockets go in /tmp/.X11-unix.
# The system makes that folder writable by all and sticky (1777, tmpfiles.d/x11.conf);
# one left otherwise, as a plain mkdir as root leaves it, keeps a user's displays from
# starting ("Failed to find a socket to listen on"). It is given the system's mode.
#   tools/x11-sockets.sh
set -euo pipefail
dir=/tmp/.X11-unix
if [ "$(id -u)" -ne 0 ] && [ -d "$dir" ] && [ ! -w "$dir" ]; then
    echo "$dir is not writable: giving it the system's mode, 1777"
    sudo chmod 1777 "$dir"
fi
