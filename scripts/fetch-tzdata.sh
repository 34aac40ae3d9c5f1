#!/usr/bin/env bash
# fetch-tzdata.sh DEPS_DIR: puts the zoneinfo (TZif) files of Debian 12's
# tzdata package into DEPS_DIR/tzdata/zoneinfo, for the tests that compare
# keel's local time with glibc's on the same files. The package is taken
# in bookworm's current version (the archive keeps only that one); the
# version used is written to DEPS_DIR/tzdata/VERSION.
#
# apt downloads the package with a private configuration that lives in
# DEPS_DIR/apt-tzdata (scripts/debian-apt.sh); nothing is installed.
# Safe to run again: it does nothing when the unpacked tree is present.
set -euo pipefail

deps=${1:?usage: fetch-tzdata.sh DEPS_DIR}
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
tree=$deps/tzdata
stamp=$tree/.keel-unpacked

if [ -f "$stamp" ]; then
    exit 0
fi

. "$(dirname "$0")/debian-apt.sh"
deb=$(debian_download_all "$deps/apt-tzdata" tzdata)

rm -rf "$tree" "$deps/tzdata.unpack"
dpkg-deb -x "$deb" "$deps/tzdata.unpack"
mkdir -p "$tree"
mv "$deps/tzdata.unpack/usr/share/zoneinfo" "$tree/zoneinfo"
rm -rf "$deps/tzdata.unpack"
for needed in Europe/Amsterdam Asia/Kathmandu Pacific/Chatham; do
    [ -f "$tree/zoneinfo/$needed" ] || { echo "fetch-tzdata: $needed is missing from $deb" >&2; exit 1; }
done
dpkg-deb -f "$deb" Version >"$tree/VERSION"
touch "$stamp"
echo "fetch-tzdata: tzdata $(cat "$tree/VERSION") ready in $tree/zoneinfo"
