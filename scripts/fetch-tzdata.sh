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

apt_dir=$deps/apt-tzdata
deb=$(ls "$apt_dir"/tzdata_*_all.deb 2>/dev/null | head -n 1 || true)
if [ -z "$deb" ]; then
    echo "fetch-tzdata: fetching Debian's tzdata"
    . "$(dirname "$0")/debian-apt.sh"
    debian_apt "$apt_dir" "deb [signed-by=$debian_keyring] $debian_mirror bookworm main"
    # A status file of no installed packages: this apt resolves nothing
    # against the machine.
    apt_options+=(-o Dir::State::status=/dev/null)
    apt-get -qq "${apt_options[@]}" update
    (cd "$apt_dir" && apt-get -qq "${apt_options[@]}" download tzdata)
    deb=$(ls "$apt_dir"/tzdata_*_all.deb | head -n 1)
fi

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
