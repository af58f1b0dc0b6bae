#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows program and its packages on Debian, and tests them under Wine:
#   tools/windows-build.sh
# 1. installs what is missing on this machine (Wine and the X tools of the checks);
# 2. builds Qt for Windows once in the Debian 13 build root (tools/cross-qt.sh mingw,
#    kept in a cache outside the tree);
# 3. configures and builds build-win/ with that Qt, in the build root;
# 4. runs the tests under Wine (ctest, Qt's offscreen platform);
# 5. checks the real window under Wine on a virtual display (tests/wine/wine_window.sh);
# 6. packs build-win/tapedrill-<version>-win64.zip, build-win/tapedrill-<version>-win64-setup.exe
#    and the source they are built from, build-win/tapedrill-<version>-source.tar.gz;
# 7. checks both packages, the installer silently under Wine (tests/wine/packages.sh);
# 8. holds tapedrill.exe to its size budget.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/cross-common.sh
. tools/cross-common.sh
root=$PWD
build=$root/build-win
prefix=$build/wine

step_started=$SECONDS
step() {
    echo "== $* (after $((SECONDS - step_started)) s)"
}

step "what is missing"
# The build happens in the build root; here only what runs and checks the result.
pkgs=(cmake wine fonts-wine python3 xvfb xauth xdotool imagemagick faketime
      fonts-ipafont-gothic fonts-dejavu-core binutils-mingw-w64-x86-64 git debootstrap)
tools/install-missing.sh "${pkgs[@]}"

step "Qt for Windows"
qt=$(nice -n 10 tools/cross-qt.sh mingw | tail -n 1)
[ -x "$qt/bin/qt-cmake" ] || { echo "no Qt for Windows at $qt"; exit 1; }

step "configure and build"
# The Qt was built with this checkout's toolchain file or another's; this one is used.
use_build_folder_for_qt "$build" "$qt"
in_build_root() { tools/build-root.sh run "$@"; }
in_build_root "$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tools/wine-run.sh;--prefix=$prefix" \
    -DBUILD_TESTING=ON -DTAPEDRILL_BENCH=OFF >"$build/configure.log" 2>&1 \
    || { tail -n 30 "$build/configure.log"; exit 1; }
in_build_root nice -n 10 cmake --build "$build" --parallel 2
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

step "tests under Wine"
ctest --test-dir "$build" --output-on-failure --parallel 2

step "the window under Wine"
SHOT=$build/wine-window.png tests/wine/wine_window.sh "$build/tapedrill.exe" "$prefix"

step "packages"
rm -f "$build"/tapedrill-*-win64.zip "$build"/tapedrill-*-win64-setup.exe
in_build_root cpack --config "$build/CPackConfig.cmake" -B "$build" >"$build/cpack.log" 2>&1 \
    || { tail -n 30 "$build/cpack.log"; exit 1; }
# The complete source goes alongside the packages: the program is GPL and links Qt
# statically under the LGPL, whose terms this meets by offering what relinks it.
source=$build/tapedrill-$version-source.tar.gz
git -C "$root" archive --format=tar.gz --prefix="tapedrill-$version/" -o "$source" HEAD
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    echo "note: the source archive holds the last commit; the working tree differs from it"
fi

step "packages under Wine"
tests/wine/packages.sh "$build/tapedrill-$version-win64.zip" \
    "$build/tapedrill-$version-win64-setup.exe" "$prefix"

step "size budget"
# The program's size budget.
exe_budget=12000000
exe_size=$(stat -c %s "$build/tapedrill.exe")
echo "tapedrill.exe: $exe_size bytes (budget $exe_budget)"
[ "$exe_size" -le "$exe_budget" ] || { echo "tapedrill.exe is over its size budget"; exit 1; }

step "done"
ls -l "$build/tapedrill-$version-win64.zip" "$build/tapedrill-$version-win64-setup.exe" "$source"
