#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/host-archive.sh against apt sources written each way a Debian machine may have
# them; apt reads each case's files in place of the machine's own.
#   check_host_archive.sh <source dir>
set -euo pipefail
script=$1/tools/host-archive.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check <name> <expected output, or "fails"> <sources.list text> [<.sources text>]
check() {
    local name=$1 expected=$2 dir=$work/$1
    mkdir -p "$dir/parts" "$dir/lists/partial"
    printf '%s' "$3" >"$dir/sources.list"
    [ -z "${4:-}" ] || printf '%s' "$4" >"$dir/parts/host.sources"
    printf 'Dir::Etc::sourcelist "%s";\nDir::Etc::sourceparts "%s";\nDir::State::lists "%s";\n' \
        "$dir/sources.list" "$dir/parts" "$dir/lists" >"$dir/apt.conf"
    local got status=0
    got=$(APT_CONFIG=$dir/apt.conf "$script" 2>"$dir/err") || status=$?
    if [ "$expected" = fails ]; then
        if [ "$status" -ne 0 ] && grep -q TAPEDRILL_DEBIAN_ARCHIVE "$dir/err"; then return; fi
        got="status $status: $got $(cat "$dir/err")"
    elif [ "$status" -eq 0 ] && [ "$got" = "$expected" ]; then
        return
    fi
    echo "FAIL $name: expected '$expected', got '$got'"
    failures=$((failures + 1))
}

# As Debian's installer writes them: trailing slashes, deb-src lines, security apart.
check installer-one-line "http://mirror.example/debian/ http://security.example/debian-security/" \
'# deb cdrom:[Debian GNU/Linux 12]/ bookworm main
deb http://mirror.example/debian/ bookworm main non-free-firmware
deb-src http://mirror.example/debian/ bookworm main non-free-firmware

deb http://security.example/debian-security bookworm-security main non-free-firmware
deb-src http://security.example/debian-security bookworm-security main non-free-firmware
deb http://mirror.example/debian/ bookworm-updates main non-free-firmware
'
check options-before-address "http://mirror.example/debian/ http://security.example/debian-security/" \
'deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.example/debian trixie main
deb [ signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] http://security.example/debian-security trixie-security main
'
check deb822-several-addresses "http://first.example/debian/ http://security.example/debian-security/" '' \
'Types: deb
URIs: http://first.example/debian http://second.example/debian
Suites: trixie trixie-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: http://security.example/debian-security
Suites: trixie-security
Components: main
'
# Another vendor's entry first, a disabled Debian entry, then Debian's in the other format.
check both-formats-other-vendor-first "http://mirror.example/debian/ http://security.example/debian-security/" \
'deb [signed-by=/etc/apt/keyrings/vendor.gpg] https://packages.example/node nodistro main
deb http://security.example/debian-security bookworm-security main
' \
'Types: deb
URIs: http://disabled.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb
URIs: http://mirror.example/debian/
Suites: bookworm bookworm-updates
Components: main
'
check no-security-archive "http://mirror.example/debian/ -" \
'deb http://mirror.example/debian/ stable main
deb-src http://mirror.example/debian/ stable main
'
check older-security-suite "http://mirror.example/debian/ http://security.example/" \
'deb http://mirror.example/debian buster main
deb http://security.example buster/updates main
'
check sources-only-for-source-packages fails \
'deb-src http://mirror.example/debian/ bookworm main
'
check no-debian-archive fails \
'deb http://archive.example/ubuntu/ noble main
deb http://archive.example/ubuntu/ noble-security main
'

[ "$failures" -eq 0 ] || exit 1
echo "ok: the host's archives read from every form of apt sources"
