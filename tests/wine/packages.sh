#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The two Windows packages as a user meets them. The zip holds one folder with the
# program, its licence, the read-me and Qt's licence; the program needs no DLL beyond
# Windows' own and carries its icon and version. The installer asks for no administrator rights, installs silently for
# the current user with a Start-menu entry and an entry among the user's programs; the
# installed program starts and Quit ends it with status 0; the uninstaller removes all
# of it.
# usage: packages.sh <tapedrill-*-win64.zip> <tapedrill-*-setup.exe> <wine prefix>
# The window's facts are those the build left beside the packages (window-facts.json).
set -euo pipefail

zip=$(realpath "$1")
setup=$(realpath "$2")
prefix=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../tools/wine-run.sh
# shellcheck source=SCRIPTDIR/../support/realwindow.sh
. "$here/../support/realwindow.sh"
readonly UninstallKey='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\tapedrill'
readonly RemovedWithinS=60
# What the zip's folder and the install folder hold besides the uninstaller.
readonly Contents=(tapedrill.exe LICENSE.txt README.txt licenses/Qt/LGPL-3.0-only.txt
                   licenses/Qt/GPL-3.0-only.txt licenses/Qt/copyright.txt)

work=$(mktemp -d)
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The Start-menu entry and the programs entry are named after the window.
load_facts "$(dirname "$zip")/window-facts.json"
MenuName=$title

# The zip: one top folder named as the zip.
folder=$(basename "$zip" .zip)
python3 -m zipfile -e "$zip" "$work/zip"
[ "$(ls "$work/zip")" = "$folder" ] || fail "the zip does not hold the one folder $folder"
for file in "${Contents[@]}"; do
    [ -s "$work/zip/$folder/$file" ] || fail "the zip lacks $file"
done
echo "ok - the zip holds ${Contents[*]} in $folder/"

imports=$(x86_64-w64-mingw32-objdump -p "$work/zip/$folder/tapedrill.exe" | sed -n 's/^\s*DLL Name: //p')
foreign=$(grep -i -E '^(lib|qt)|gcc|stdc|pthread' <<<"$imports" || true)
[ -z "$foreign" ] || fail "tapedrill.exe needs DLLs that Windows lacks: $foreign"
echo "ok - tapedrill.exe imports only Windows' own DLLs: $(tr '\n' ' ' <<<"$imports")"

version=${folder#tapedrill-}
version=${version%-win64}
python3 "$here/pe_resources.py" "$work/zip/$folder/tapedrill.exe" "$here/../../assets/tapedrill.ico" \
    "$version" "$MenuName" || fail "the resources of tapedrill.exe"
echo "ok - tapedrill.exe carries the program's icon and version $version"

# The installer's manifest asks to run as the user who started it.
grep -a -q 'level="asInvoker"' "$setup" || fail "the installer asks for administrator rights"
echo "ok - the installer runs without administrator rights"

"$wine_run" --prefix="$prefix" --setup
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
user_dir=$(find "$prefix/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
installed=$user_dir/AppData/Local/Programs/tapedrill
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$MenuName.lnk"
rm -rf "$installed" "$shortcut"  # what an earlier failed run left

wine "$setup" /S || fail "the silent install ended with status $?"
for file in "${Contents[@]}" Uninstall.exe; do
    [ -s "$installed/$file" ] || fail "no $file in $installed"
done
[ -s "$shortcut" ] || fail "no Start-menu entry $MenuName.lnk"
# A shell link holds its target's path and its icon's location in UTF-16.
target=$(printf '%s' 'tapedrill.exe' | iconv -t UTF-16LE | od -An -tx1 | tr -d ' \n')
od -An -tx1 "$shortcut" | tr -d ' \n' | grep -q "$target" || fail "the Start-menu entry does not open tapedrill.exe"
# Exported, as reg's own output turns what the console's code page lacks into "?".
wine reg export "$UninstallKey" "Z:$work/key.reg" /y >/dev/null 2>&1 || fail "no entry among the user's programs"
iconv -f UTF-16 -t UTF-8 "$work/key.reg" | grep -q "\"DisplayName\"=\"$MenuName\"" ||
    fail "the programs entry is not named $MenuName"
echo "ok - installed for the user in AppData/Local/Programs/tapedrill, with a Start-menu entry and an uninstall entry"

"$here/wine_window.sh" --smoke --facts="$facts" "$installed/tapedrill.exe" "$prefix"

# The uninstaller copies itself away and runs from there, so its first process ends at once.
wine "$installed/Uninstall.exe" /S || fail "the silent uninstall ended with status $?"
removed_by=$((SECONDS + RemovedWithinS))
while [ -e "$installed" ] && [ "$SECONDS" -lt "$removed_by" ]; do
    sleep 0.1
done
[ ! -e "$installed" ] || fail "$installed is still there $RemovedWithinS s after the uninstall: $(ls -A "$installed")"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there after the uninstall"
if wine reg query "$UninstallKey" >/dev/null 2>&1; then fail "the programs entry is still there after the uninstall"; fi
echo "ok - the uninstaller removed the program, its Start-menu entry and its programs entry"
