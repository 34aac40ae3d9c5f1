#!/usr/bin/env bash
# fetch-zlib.sh DEPS_DIR: puts zlib 1.2.13, as Debian 12 ships its source
# (package "zlib", version 1:1.2.13.dfsg-1), into DEPS_DIR/zlib-1.2.13 and
# configures its zconf.h for keel. The image compiles zlib's library from
# there and the SDK installs its zlib.h and zconf.h; nothing of it enters
# the git tree.
#
# apt fetches the source package with a private configuration that lives
# in DEPS_DIR/apt (scripts/debian-apt.sh).
#
# Safe to run again: it does nothing when the configured tree is present.
set -euo pipefail

version=1.2.13
package_version=1:1.2.13.dfsg-1
orig=zlib_1.2.13.dfsg.orig.tar.bz2

deps=${1:?usage: fetch-zlib.sh DEPS_DIR}
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
tree=$deps/zlib-$version
stamp=$tree/.keel-configured

if [ -f "$stamp" ]; then
    exit 0
fi

apt_dir=$deps/apt
if [ ! -f "$apt_dir/$orig" ]; then
    echo "fetch-zlib: fetching Debian's zlib $package_version source package"
    . "$(dirname "$0")/debian-apt.sh"
    debian_apt "$apt_dir" "deb-src [signed-by=$debian_keyring] $debian_mirror bookworm main"
    apt-get -qq "${apt_options[@]}" update
    (cd "$apt_dir" && apt-get -qq "${apt_options[@]}" source --download-only "zlib=$package_version")
fi

# Debian's two patches change only contrib/minizip/Makefile, which keel
# does not build: the library sources are the upstream ones, so the
# original tarball is all that is unpacked.
rm -rf "$tree" "$deps/zlib-$version.dfsg"
tar -xjf "$apt_dir/$orig" -C "$deps"
mv "$deps/zlib-$version.dfsg" "$tree"

# What zlib's own configure script does to zconf.h once it has found the
# two headers: switch on HAVE_UNISTD_H and HAVE_STDARG_H, so that the
# library and every client see unistd.h's off_t (64 bits in keel) as
# z_off_t. configure cannot run here (it links test programs, and keel's
# compiler driver needs the image that zlib is part of), so this is its
# edit, kept beside the original as configure keeps zconf.h.in.
cp "$tree/zconf.h" "$tree/zconf.h.orig"
sed -e 's/^#ifdef HAVE_UNISTD_H\(.*\) may be set/#if 1\1 was set/' \
    -e 's/^#ifdef HAVE_STDARG_H\(.*\) may be set/#if 1\1 was set/' \
    "$tree/zconf.h.orig" >"$tree/zconf.h"
if [ "$(grep -c '^#if 1 .*was set to #if 1 by ./configure' "$tree/zconf.h")" -ne 2 ]; then
    echo "fetch-zlib: zconf.h does not have the expected configure lines" >&2
    exit 1
fi
touch "$stamp"
echo "fetch-zlib: zlib $version ready in $tree"
