#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian archive this machine gets its packages from, and the archive it gets its
# security fixes from, as apt itself reads its sources (one-line sources.list and
# deb822 .sources alike, with options, several addresses, trailing slashes):
#   tools/host-archive.sh         prints "<archive address> <security address or ->"
# TAPEDRILL_DEBIAN_ARCHIVE and TAPEDRILL_DEBIAN_SECURITY ("-" for none) name them where
# the host's sources hold no Debian archive, as on a derivative.
set -euo pipefail

# Each "deb" entry by its address and suite, in the order apt lists them; an entry is
# Debian's when its suite is a Debian release or one of its -updates, -security, ...
# shellcheck disable=SC2016 # apt expands its own $(FIELD)s
entries=$(apt-get indextargets --no-release-info --format '$(TARGET_OF) $(REPO_URI) $(RELEASE)')
archives=$(awk '
    BEGIN {
        n = split("oldoldstable oldstable stable testing unstable sid experimental " \
                  "stretch buster bullseye bookworm trixie forky duke", names, " ")
        for (i = 1; i <= n; i++) debian[names[i]] = 1
    }
    $1 != "deb" { next }
    { release = $3; sub(/[-\/].*/, "", release) }
    !(release in debian) { next }
    $3 ~ /-security$|\/updates$/ { if (security == "") security = $2; next }
    archive == "" { archive = $2 }
    END { if (archive != "") print archive, (security == "" ? "-" : security) }' <<<"$entries")

archive=${TAPEDRILL_DEBIAN_ARCHIVE:-${archives%% *}}
security=${TAPEDRILL_DEBIAN_SECURITY:-${archives#* }}
if [ -z "$archive" ]; then
    echo "This machine's apt sources name no Debian archive, which the build root is made" \
         "from: set TAPEDRILL_DEBIAN_ARCHIVE to a Debian mirror's address (and" \
         "TAPEDRILL_DEBIAN_SECURITY to its security archive, or - for none)." >&2
    exit 1
fi
echo "$archive ${security:--}"
