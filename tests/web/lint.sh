#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Lints the page's scripts, the browser test's and the report's with ESLint under
# tests/web/eslintrc.json; any warning fails. Skipped (77) where eslint is missing.
set -eu
cd "$(dirname "$0")/../.."
if ! command -v eslint >/dev/null; then
    echo "eslint is missing (Debian package eslint): not linted" >&2
    exit 77
fi
# Debian's ESLint loads its parts from Debian's module folder, which only Debian's
# own node searches by itself.
NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export NODE_PATH
# The unix format needs none of the colour modules that the default one does.
exec eslint --no-eslintrc --config tests/web/eslintrc.json --format unix --max-warnings 0 \
    web/*.js tests/web/*.mjs tests/web/*.js bench/*.mjs tests/bench/*.mjs
