#!/usr/bin/env bash
# install-sdk.sh SDK_DIR DESTINATION
# Copies the built SDK tree (bin, include, lib, share, sysroot) to
# DESTINATION. The drivers find everything relative to their own place, so
# the installed tree can be moved again afterwards. Prefer a prefix of its
# own (such as /opt/keel): include/ holds a complete set of C headers.
set -euo pipefail

sdk=$1
destination=$2
for part in bin include lib share sysroot; do
    [ -e "$sdk/$part" ] || { echo "install-sdk: $sdk/$part is missing; run make first" >&2; exit 1; }
done
mkdir -p "$destination"
for part in bin include lib share sysroot; do
    rm -rf "${destination:?}/$part"
    cp -a "$sdk/$part" "$destination/$part"
done
echo "keel SDK installed in $destination"
