#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmark's command line: --help lists its options, and a mistake ends it at once
# with status 1 and a message on the error output, before any measurement starts.
#   check_command_line.sh <tapedrill-bench>
set -euo pipefail

bench=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the benchmark; sets status, out and err.
run() {
    status=0
    timeout 30 "$bench" "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
    out=$(cat "$scratch/out")
    err=$(cat "$scratch/err")
}

for option in --help -h; do
    run "$option"
    [ "$status" -eq 0 ] || fail "$option: status $status: $err"
    grep -q "^Usage: .*tapedrill-bench \[options\]" <<<"$out" || fail "$option: no usage line: $out"
    for listed in --quick --only --profiles; do
        grep -q -- "$listed" <<<"$out" || fail "$option: $listed not described: $out"
    done
done

for case in "--quik|Unknown option 'quik'." "--only=bogus|no measurement named bogus" \
            "--only|Missing value after '--only'." "startup|Unexpected argument 'startup'."; do
    arguments=${case%%|*}
    run "$arguments"
    [ "$status" -eq 1 ] || fail "tapedrill-bench $arguments: status $status, not 1"
    grep -qxF "tapedrill-bench: ${case#*|}" <<<"$err" || fail "tapedrill-bench $arguments: message: $err"
    [ -z "$out" ] || fail "tapedrill-bench $arguments printed on stdout: $out"
done
echo "ok: the benchmark's command line"
