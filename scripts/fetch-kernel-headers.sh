#!/usr/bin/env bash
# fetch-kernel-headers.sh DEPS_DIR: puts the Linux kernel's userspace (UAPI)
# headers for 32-bit ARM, as Debian 12 ships them in its armhf package
# linux-libc-dev, into DEPS_DIR/linux-headers/include: linux/, asm/ (the
# package's arm-linux-gnueabihf/asm), asm-generic/, mtd/, sound/, video/ and
# the rest of the package's include tree. The build copies them into the
# SDK's include directory beside keel's own headers. The package is taken
# in bookworm's current version (the archive keeps only that one); the
# version used is written to DEPS_DIR/linux-headers/VERSION.
#
# apt downloads the package with a private configuration that lives in
# DEPS_DIR/apt-armhf (scripts/debian-apt.sh); nothing is installed.
# Safe to run again: it does nothing when the unpacked tree is present.
set -euo pipefail

deps=${1:?usage: fetch-kernel-headers.sh DEPS_DIR}
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
tree=$deps/linux-headers
stamp=$tree/.keel-unpacked

if [ -f "$stamp" ]; then
    exit 0
fi

apt_dir=$deps/apt-armhf
deb=$(ls "$apt_dir"/linux-libc-dev_*_armhf.deb 2>/dev/null | head -n 1 || true)
if [ -z "$deb" ]; then
    echo "fetch-kernel-headers: fetching Debian's linux-libc-dev for armhf"
    . "$(dirname "$0")/debian-apt.sh"
    debian_apt "$apt_dir" "deb [arch=armhf signed-by=$debian_keyring] $debian_mirror bookworm main"
    # Only armhf's package list, and a status file of no installed
    # packages: this apt resolves nothing against the machine.
    apt_options+=(-o APT::Architecture=armhf -o APT::Architectures::=armhf
                  -o Dir::State::status=/dev/null)
    apt-get -qq "${apt_options[@]}" update
    (cd "$apt_dir" && apt-get -qq "${apt_options[@]}" download linux-libc-dev:armhf)
    deb=$(ls "$apt_dir"/linux-libc-dev_*_armhf.deb | head -n 1)
fi

rm -rf "$tree" "$deps/linux-headers.unpack"
dpkg-deb -x "$deb" "$deps/linux-headers.unpack"
unpacked=$deps/linux-headers.unpack/usr/include
mkdir -p "$tree/include"
for part in "$unpacked"/*; do
    case "$(basename "$part")" in
        arm-linux-gnueabihf) cp -a "$part/asm" "$tree/include/asm" ;;
        *) cp -a "$part" "$tree/include/" ;;
    esac
done
rm -rf "$deps/linux-headers.unpack"
for needed in linux asm asm-generic mtd; do
    [ -d "$tree/include/$needed" ] || { echo "fetch-kernel-headers: $needed/ is missing from $deb" >&2; exit 1; }
done
dpkg-deb -f "$deb" Version >"$tree/VERSION"
touch "$stamp"
echo "fetch-kernel-headers: Linux headers $(cat "$tree/VERSION") ready in $tree/include"
