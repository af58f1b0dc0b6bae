#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's command line, as a user meets it in a terminal:
#   check_command_line.sh <program> <version>
# --help, --version and a wrong option are answered without a display, as over ssh,
# before anything needs one (with none, and no platform asked for, anything that
# opened the window would fail to connect instead). A wrong option ends the program at
# once with status 1; Qt's own options still start the drill, whose window then shows
# on a virtual display of the check's own.
set -euo pipefail

app=$1
version=$2
scratch=$(mktemp -d)
work=$scratch
pid=""
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=tests/support/realwindow.sh
. "$(dirname "$0")/../support/realwindow.sh"
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    stop_display
    rm -rf "$scratch"
}
trap cleanup EXIT

# Runs the program with no display; sets status, out and err.
run() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 "$app" "$@" \
        >"$scratch/out" 2>"$scratch/err" || status=$?
    out=$(cat "$scratch/out")
    err=$(cat "$scratch/err")
}

expect() { # <status> <arguments...>: the status, with what was printed on failure
    local want=$1; shift
    run "$@"
    [ "$status" -eq "$want" ] || fail "tapedrill $*: status $status, not $want: $out $err"
}

for option in --help -h -help; do
    expect 0 "$option"
    grep -q "^Usage: .*tapedrill \[options\]" <<<"$out" || fail "$option: no usage line: $out"
    grep -q -- "--version" <<<"$out" || fail "$option: --version not described: $out"
    grep -q -- "-platform" <<<"$out" || fail "$option: Qt's own options not mentioned: $out"
done

# Qt's single-dash options are not read as groups of letters: -reverse holds a v.
for arguments in "--version" "-v" "-reverse --version" "-style fusion -v"; do
    # shellcheck disable=SC2086 # the arguments are words on purpose
    expect 0 $arguments
    [ "$out" = "tapedrill $version" ] || fail "tapedrill $arguments printed: $out $err"
done

# Wrong options and arguments, each with Qt's own message or one like it, on the
# error output alone.
for case in "--bogus|Unknown option 'bogus'." "-x|Unknown option 'x'." \
            "drill|Unexpected argument 'drill'." "-reverse --bogus|Unknown option 'bogus'." \
            "-style|Missing value after '-style'."; do
    arguments=${case%%|*}
    # shellcheck disable=SC2086
    expect 1 $arguments
    grep -qxF "tapedrill: ${case#*|}" <<<"$err" || fail "tapedrill $arguments: message: $err"
    [ -z "$out" ] || fail "tapedrill $arguments printed on stdout: $out"
done

# --help-all lists Qt's own options as well.
expect 0 --help-all
grep -q -- "-reverse" <<<"$out" || fail "--help-all lacks Qt's options: $out"

# Qt's own options are taken and the drill starts: its window shows.
start_display
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ASAN_OPTIONS="$x_client_asan_options" \
    "$app" -platform xcb -style fusion -reverse >"$scratch/out" 2>"$scratch/err" &
pid=$!
timeout 30 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null ||
    fail "no window within 30 s with Qt's options: $(cat "$scratch/err")"
kill -0 "$pid" 2>/dev/null || fail "the drill ended with Qt's options: $(cat "$scratch/err")"
echo "ok: command line"
