#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every shell script of the project passes shellcheck with nothing to say, the files
# it sources read along. Skipped (77) where shellcheck is missing.
#   check_shell.sh <source dir>
set -euo pipefail
cd "$1"
command -v shellcheck >/dev/null || { echo "SKIP: shellcheck is not installed"; exit 77; }

# Every shell script: named *.sh, or a file whose first line starts it with a shell.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    candidates=$(git ls-files)
else
    # An unpacked source archive, perhaps with build folders in it.
    candidates=$(find . -type f -not -path './build*' -not -path './.git/*' -printf '%P\n')
fi
scripts=()
while IFS= read -r file; do
    [ -f "$file" ] || continue
    case "$file" in
        *.sh) scripts+=("$file") ;;
        *) if head -n 1 "$file" | grep -Eq '^#!( */usr)?(/usr/bin/env +| */bin/)(ba|da)?sh( |$)'; then
               scripts+=("$file")
           fi ;;
    esac
done <<<"$candidates"

shellcheck --external-sources "${scripts[@]}"
echo "ok: ${#scripts[@]} scripts"
