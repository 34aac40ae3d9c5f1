#!/usr/bin/env bash
# fetch-programs.sh DEPS_DIR [NAME...]: puts the sources of the real
# programs the test suite builds on keel (dash, sash, lz4, i2c-tools,
# hdparm, and libogg as a library built with libtool, as Debian 12 ships
# them) into DEPS_DIR/programs/<name>-<version>.
#
# apt fetches each source package with a private configuration in
# DEPS_DIR/apt-programs (its own source list and package lists; the
# machine's apt setup is untouched) and checks every file against the
# checksums of the archive's signed Release file. What is built is the
# original (upstream) tarball, unmodified: Debian's patch tarballs of sash
# and i2c-tools are missing from the archive, and dash's patches change
# configure.ac, which would need autoreconf. Safe to run again: a source
# tree that is already there is left alone.
set -euo pipefail

# name, Debian source version, original tarball, folder it unpacks to
packages=(
    "dash 0.5.12-2 dash_0.5.12.orig.tar.gz dash-0.5.12"
    "sash 3.8-5 sash_3.8.orig.tar.gz sash-3.8"
    "lz4 1.9.4-1 lz4_1.9.4.orig.tar.gz lz4-1.9.4"
    "i2c-tools 4.3-2 i2c-tools_4.3.orig.tar.xz i2c-tools-4.3"
    "hdparm 9.65+ds-1 hdparm_9.65+ds.orig.tar.xz hdparm-9.65"
    "libogg 1.3.5-3 libogg_1.3.5.orig.tar.xz libogg-1.3.5"
)
deps=${1:?usage: fetch-programs.sh DEPS_DIR [NAME...]}
shift
wanted=" $* "
mkdir -p "$deps/programs"
deps=$(cd "$deps" && pwd)
apt_dir=$deps/apt-programs
. "$(dirname "$0")/debian-apt.sh"
lists_ready=no

for entry in "${packages[@]}"; do
    read -r name version orig folder <<<"$entry"
    if [ "$wanted" != "  " ] && [[ "$wanted" != *" $name "* ]]; then
        continue
    fi
    tree=$deps/programs/$folder
    [ -f "$tree/.keel-unpacked" ] && continue
    if [ ! -f "$apt_dir/$orig" ]; then
        if [ $lists_ready = no ]; then
            debian_apt "$apt_dir" "deb-src [signed-by=$debian_keyring] $debian_mirror bookworm main"
            apt-get -qq "${apt_options[@]}" update
            lists_ready=yes
        fi
        echo "fetch-programs: fetching Debian's $name $version source package"
        # A missing Debian patch tarball fails the command after the
        # original tarball has been fetched and checked; only that one counts.
        (cd "$apt_dir" && apt-get -qq "${apt_options[@]}" source --download-only \
            "$name=$version" 2>&1) | grep -v -e 'debian.tar' -e 'Failed to fetch some archives' || true
        if [ ! -f "$apt_dir/$orig" ]; then
            echo "fetch-programs: could not fetch $orig" >&2
            exit 1
        fi
    fi
    rm -rf "$tree"
    tar -xf "$apt_dir/$orig" -C "$deps/programs"
    if [ ! -d "$tree" ]; then
        echo "fetch-programs: $orig did not unpack to $folder" >&2
        exit 1
    fi
    touch "$tree/.keel-unpacked"
    echo "fetch-programs: $name ready in $tree"
done
