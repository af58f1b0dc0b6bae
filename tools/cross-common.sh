# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the cross builds share; sourced by tools/cross-qt.sh, tools/web-build.sh and
# tools/windows-build.sh, not run.

# A build folder configured with another Qt starts afresh, since CMake would keep that
# one; the folder is there afterwards:
#   use_build_folder_for_qt <build folder> <Qt prefix>
use_build_folder_for_qt() {
    if [ -f "$1/CMakeCache.txt" ] && ! grep -qxF "Qt6_DIR:PATH=$2/lib/cmake/Qt6" "$1/CMakeCache.txt"; then
        rm -rf "$1"
    fi
    mkdir -p "$1"
}

# Run as a user, sudo asks for the password once, at the start, and is kept from
# forgetting it while a build that may take the better part of an hour runs.
# A command, not -v: -v asks for a password unless every sudoers entry of the user
# waives it, even where the entry that commands match does.
hold_sudo() {
    [ "$(id -u)" -ne 0 ] || return 0
    sudo true
    while sleep 60; do sudo -n true || exit; done >/dev/null 2>&1 &
    sudo_holder=$!
    trap 'kill "$sudo_holder" 2>/dev/null || true' EXIT
}
