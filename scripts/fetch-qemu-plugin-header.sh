#!/usr/bin/env bash
# fetch-qemu-plugin-header.sh DEPS_DIR: puts qemu-plugin.h, the header of
# qemu's TCG plugin interface, into DEPS_DIR/qemu-plugin/qemu-plugin.h,
# taken from Debian's qemu source package of the same version as the
# installed qemu-user (Debian's binary packages do not ship the header).
# The benchmark's instruction-counting plugin is built against it.
#
# Fetched like zlib (scripts/fetch-zlib.sh): a private apt configuration
# in DEPS_DIR/apt-qemu, so the machine's own sources and lists stay
# untouched, and apt checks the files against the signed Release files.
# Only the one header is unpacked from the tarball.
#
# Safe to run again: it does nothing when the header is present.
set -euo pipefail

security_mirror=${KEEL_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}

deps=${1:?usage: fetch-qemu-plugin-header.sh DEPS_DIR}
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
out=$deps/qemu-plugin
header=$out/qemu-plugin.h
[ -f "$header" ] && exit 0

# The source version of the installed qemu-user, without a binNMU suffix.
version=$(dpkg-query -W -f='${source:Version}' qemu-user)
echo "fetch-qemu-plugin-header: fetching Debian's qemu $version source package"

apt_dir=$deps/apt-qemu
. "$(dirname "$0")/debian-apt.sh"
# qemu-user's version may come from the updates or security suites.
debian_apt "$apt_dir" "$(printf '%s\n' \
    "deb-src [signed-by=$debian_keyring] $debian_mirror bookworm main" \
    "deb-src [signed-by=$debian_keyring] $debian_mirror bookworm-updates main" \
    "deb-src [signed-by=$debian_keyring] $security_mirror bookworm-security main")"
if ! ls "$apt_dir"/qemu_*.orig.tar.* >/dev/null 2>&1; then
    apt-get -qq "${apt_options[@]}" update
    (cd "$apt_dir" && apt-get -qq "${apt_options[@]}" source --download-only "qemu=$version")
fi

orig=$(ls "$apt_dir"/qemu_*.orig.tar.* | head -n1)
mkdir -p "$out"
tar -xOf "$orig" --wildcards '*/include/qemu/qemu-plugin.h' >"$header.tmp"
mv "$header.tmp" "$header"
# The tarballs are large; only the header is kept.
rm -f "$apt_dir"/qemu_*
echo "fetch-qemu-plugin-header: $header"
