#!/usr/bin/env bash
# prepare-vm.sh DIR
# Makes ready what the kernel test tier and `make boot` need: the system
# emulator and cpio from the package registry, and Debian's own ARMv7
# kernel (the package that linux-image-armmp:armhf points at, so the
# version follows the archive) unpacked into DIR as DIR/vmlinuz.
# Safe to run again: it installs only what is missing and downloads the
# kernel only when the package it names has changed.
set -euo pipefail

dir=${1:?usage: prepare-vm.sh DIR}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
apt=(apt-get -o DPkg::Lock::Timeout=600 -qq)
export DEBIAN_FRONTEND=noninteractive

as_root() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "prepare-vm: run as root: $*" >&2
        exit 1
    fi
    "$@"
}

# The kernel is an armhf package: dpkg must know the architecture before
# apt can name or download it.
updated=
if ! dpkg --print-foreign-architectures | grep -qx armhf &&
   [ "$(dpkg --print-architecture)" != armhf ]; then
    echo "prepare-vm: adding the armhf architecture to dpkg"
    as_root dpkg --add-architecture armhf
    as_root "${apt[@]}" update
    updated=1
fi

missing=()
command -v qemu-system-arm >/dev/null 2>&1 || missing+=(qemu-system-arm)
command -v cpio >/dev/null 2>&1 || missing+=(cpio)
# mkfs.minix makes the empty file system that the swap test mounts
command -v mkfs.minix >/dev/null 2>&1 || missing+=(util-linux)
if [ ${#missing[@]} -gt 0 ]; then
    echo "prepare-vm: installing ${missing[*]}"
    [ -n "$updated" ] || { as_root "${apt[@]}" update; updated=1; }
    as_root "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
fi

# linux-image-armmp is a metapackage; the kernel itself is the package it
# depends on, named with the current ABI version.
kernel_package() {
    apt-cache depends linux-image-armmp:armhf 2>/dev/null |
        sed -n 's/^ *Depends: \(linux-image-[0-9][^ ]*-armmp\)\(:armhf\)\{0,1\}$/\1/p' |
        head -n1
}
package=$(kernel_package)
if [ -z "$package" ] && [ -z "$updated" ]; then
    as_root "${apt[@]}" update
    package=$(kernel_package)
fi
if [ -z "$package" ]; then
    echo "prepare-vm: apt-cache does not know linux-image-armmp:armhf" >&2
    exit 1
fi

if [ -f "$dir/vmlinuz" ] && [ "$(cat "$dir/kernel-package" 2>/dev/null)" = "$package" ]; then
    exit 0
fi

echo "prepare-vm: fetching $package:armhf"
work=$(mktemp -d "$dir/fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT
# As root, apt would hand the download to its unprivileged _apt user, who
# cannot write into this private directory: keep it with root.
sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(-o APT::Sandbox::User=root)
(cd "$work" && apt-get -qq "${sandbox[@]}" download "$package:armhf")
deb=$(ls "$work"/*.deb)
# The kernel, its configuration and two modules: the serial port, devtmpfs,
# tmpfs and devpts are built in, but swapping to a file needs a file system
# that maps file blocks (minix, which needs no other module) on a block
# device (the loop driver), and Debian builds both as modules.
dpkg-deb --fsys-tarfile "$deb" |
    tar -x -C "$work" --wildcards './boot/vmlinuz-*' './boot/config-*' \
        './lib/modules/*/kernel/drivers/block/loop.ko' \
        './lib/modules/*/kernel/fs/minix/minix.ko'
mv "$work"/boot/vmlinuz-* "$dir/vmlinuz"
mv "$work"/boot/config-* "$dir/kernel-config"
mkdir -p "$dir/modules"
mv "$work"/lib/modules/*/kernel/drivers/block/loop.ko "$dir/modules/"
mv "$work"/lib/modules/*/kernel/fs/minix/minix.ko "$dir/modules/"
echo "$package" > "$dir/kernel-package"
echo "prepare-vm: $dir/vmlinuz ($package)"
