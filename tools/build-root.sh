#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A Debian 13 system in a folder, where Qt and the program are cross-built for Windows
# and the browser, whatever Debian the host runs:
#   tools/build-root.sh                 makes the root when missing; prints its path
#   tools/build-root.sh run CMD [ARG...]
#                                       runs CMD in it, in the current folder, as the
#                                       user who runs this (so what it writes is theirs)
#   tools/build-root.sh run-as-root CMD [ARG...]
#                                       the same as root, for what writes the cache
# The root lives in $TAPEDRILL_CACHE/root-<suite>-<hash> (default /var/cache/tapedrill),
# the hash over the suite, the package list and this way of making it, so a change to
# any of them makes a new root. Its installed-packages.txt lists what is in it. CMD
# sees the project and the cache at their own paths; the tests stay on the host.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cache=${TAPEDRILL_CACHE:-/var/cache/tapedrill}
suite=trixie
sudo=(); caller=root
[ "$(id -u)" -ne 0 ] && sudo=(sudo) && caller=$(id -u):$(id -g)

# Qt's own source and the host tools of its version, the two cross compilers, what
# builds and packs the program (the installer too) and what makes the page's faces
# (python3-fonttools, which brings python3-brotli for the page's Brotli copies).
packages=(qt6-base-dev qt6-base-dev-tools dpkg-dev cmake ninja-build python3
          g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis
          emscripten python3-fonttools fonts-ipafont-gothic xz-utils)

# The cache is the system's: what is written there goes through sudo.
log() { "${sudo[@]}" tee "$cache/$1" >/dev/null; }

make_root() {
    local root=$1 archive=$2 security=$3
    "${sudo[@]}" rm -rf "$root" "$root.part"
    "${sudo[@]}" mkdir -p "$root.part"
    command -v debootstrap >/dev/null || "$here/tools/install-missing.sh" debootstrap
    "${sudo[@]}" debootstrap --variant=minbase "$suite" "$root.part" "$archive" 2>&1 \
        | log debootstrap.log || { tail -n 20 "$cache/debootstrap.log"; return 1; }
    # The point releases and security fixes as well as the release; sources for Qt's.
    local -a lines=("$archive $suite main" "$archive $suite-updates main")
    [ "$security" = - ] || lines+=("$security $suite-security main")
    { printf 'deb %s\n' "${lines[@]}"; printf 'deb-src %s\n' "${lines[@]}"; } \
        | "${sudo[@]}" tee "$root.part/etc/apt/sources.list" >/dev/null
    in_root "$root.part" / root sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends ${packages[*]} >/dev/null && apt-get clean" 2>&1 \
        | log root-packages.log || { tail -n 20 "$cache/root-packages.log"; return 1; }
    in_root "$root.part" / root dpkg-query -W | "${sudo[@]}" tee "$root.part/installed-packages.txt" >/dev/null
    "${sudo[@]}" mv "$root.part" "$root"
}

# Runs a command in the root as a user ("uid:gid", or root), in a mount namespace of
# its own so that nothing stays mounted after it: /proc, /dev and a private /tmp, and
# the project and the cache bound at the paths they have outside. A user's home is a
# folder of the root's own, kept between runs for the compilers' caches.
in_root() {
    local root=$1 dir=$2 user=$3; shift 3
    local -a binds=("$cache")
    case "$here" in "$cache"/*) ;; *) binds+=("$here") ;; esac
    case "$PWD" in "$here"/*|"$here"|"$cache"/*|"$cache") ;; *) [ "$dir" = / ] || binds+=("$PWD") ;; esac
    # The inner shell expands its own arguments.
    # shellcheck disable=SC2016
    "${sudo[@]}" unshare --mount --propagation private -- /bin/bash -c '
        set -e; root=$1; dir=$2; user=$3; nbinds=$4; shift 4
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs tmpfs "$root/tmp"
        cp /etc/resolv.conf "$root/etc/resolv.conf"
        for ((i = 0; i < nbinds; i++)); do
            mkdir -p "$root$1"; mount --bind "$1" "$root$1"; shift
        done
        home=/root
        if [ "$user" != root ]; then
            home=/home/u${user%%:*}
            install -d -o "${user%%:*}" -g "${user#*:}" "$root$home"
        fi
        exec chroot --userspec="$user" "$root" /usr/bin/env -C "$dir" HOME="$home" \
            PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"' \
        in-root "$root" "$dir" "$user" "${#binds[@]}" "${binds[@]}" "$@"
}

root_path() {
    local hash
    hash=$( { echo "$suite"; printf '%s\n' "${packages[@]}"; declare -f make_root; } \
            | sha256sum | cut -c1-10)
    echo "$cache/root-$suite-$hash"
}

main() {
    "${sudo[@]}" mkdir -p "$cache"
    local root
    root=$(root_path)
    # Builds started side by side on a new machine: one makes the root, the others wait
    # for it, then use it.
    local lock
    exec {lock}<"$cache"
    flock "$lock"
    if [ ! -f "$root/installed-packages.txt" ]; then
        local archive security
        read -r archive security < <("$here/tools/host-archive.sh")
        [ -n "$archive" ] || return 1
        [ "$security" != - ] || echo "note: no security archive in this machine's apt sources;" \
            "the build root goes without its fixes" >&2
        make_root "$root" "$archive" "$security"
    fi
    exec {lock}<&-
    case "${1:-}" in
        run) shift; in_root "$root" "$PWD" "$caller" "$@" ;;
        run-as-root) shift; in_root "$root" "$PWD" root "$@" ;;
        *) echo "$root" ;;
    esac
}

main "$@"
