#!/usr/bin/env bash
# fetch-unicode-data.sh DEPS_DIR: puts the Unicode Character Database as
# Debian 12 ships it (package "unicode-data", architecture all) into
# DEPS_DIR/unicode-data: UnicodeData.txt, EastAsianWidth.txt,
# DerivedCoreProperties.txt and the rest of the package's UCD tree. The
# build generates keel's wide-character tables from it
# (scripts/unicode-tables.py); nothing of it enters the git tree. The
# package version is written to DEPS_DIR/unicode-data/VERSION.
#
# apt downloads the package with a private configuration that lives in
# DEPS_DIR/apt-unicode (scripts/debian-apt.sh); nothing is installed.
# Safe to run again: it does nothing when the unpacked tree is present.
set -euo pipefail

deps=${1:?usage: fetch-unicode-data.sh DEPS_DIR}
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
tree=$deps/unicode-data
stamp=$tree/.keel-unpacked

if [ -f "$stamp" ]; then
    exit 0
fi

. "$(dirname "$0")/debian-apt.sh"
deb=$(debian_download_all "$deps/apt-unicode" unicode-data)

rm -rf "$tree" "$deps/unicode-data.unpack"
dpkg-deb -x "$deb" "$deps/unicode-data.unpack"
mv "$deps/unicode-data.unpack/usr/share/unicode" "$tree"
rm -rf "$deps/unicode-data.unpack"
for needed in UnicodeData.txt EastAsianWidth.txt DerivedCoreProperties.txt; do
    [ -f "$tree/$needed" ] || { echo "fetch-unicode-data: $needed is missing from $deb" >&2; exit 1; }
done
dpkg-deb -f "$deb" Version >"$tree/VERSION"
touch "$stamp"
echo "fetch-unicode-data: Unicode data $(cat "$tree/VERSION") ready in $tree"
