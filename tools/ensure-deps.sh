#!/usr/bin/env bash
# Installs the Debian packages that are missing for running (run) or testing (test).
# Does nothing when everything is already present.
set -euo pipefail

run_pkgs=(cmake g++ qt6-base-dev fonts-ipafont-gothic)
test_pkgs=("${run_pkgs[@]}" xvfb xauth xdotool x11-utils imagemagick faketime
           clang libclang-rt-14-dev desktop-file-utils dpkg-dev at-spi2-core python3-pyatspi dbus)

case "${1:-run}" in
    run)  wanted=("${run_pkgs[@]}") ;;
    test) wanted=("${test_pkgs[@]}") ;;
    *)    echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
