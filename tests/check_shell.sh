#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every shell script of the project passes shellcheck with nothing to say, the files
# it sources read along. Skipped (77) where shellcheck is missing.
#   check_shell.sh <source dir>
set -euo pipefail
cd "$1"
command -v shellcheck >/dev/null || { echo "SKIP: shellcheck is not installed"; exit 77; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    listed=$(git ls-files '*.sh')
else
    # An unpacked source archive, perhaps with build folders in it.
    listed=$(find . -name '*.sh' -not -path './build*' -printf '%P\n')
fi
scripts=()
while IFS= read -r script; do
    if [ -f "$script" ]; then scripts+=("$script"); fi
done < <(printf '%s\nrun.sh\ntest.sh\n' "$listed" | sort -u)

shellcheck --external-sources "${scripts[@]}"
echo "ok: ${#scripts[@]} scripts"
