#!/usr/bin/env bash
# boot.sh BUILD: `make boot`. Boots Debian's armmp kernel (from
# scripts/prepare-vm.sh) in qemu-system-arm with a small initramfs whose
# /init is examples/init.c, with the other examples in /bin; the console
# is this terminal. The machine has no network and no disk, and init
# powers it off when it is done.
set -euo pipefail
build=${1:?usage: boot.sh BUILD}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/vm-common.sh"
sdk=$build/sdk
out=$build/boot
mkdir -p "$out"

vm_stage "$out/root" "$sdk"
for example in init hello ls mounts gz supervise; do
    "$sdk/bin/keel-cc" -O2 -Wall -Werror -o "$out/$example" "$here/../examples/$example.c"
    if [ "$example" = init ]; then
        vm_install "$out/root" "$out/$example" init
    else
        vm_install "$out/root" "$out/$example" "bin/$example"
    fi
done
vm_pack "$out/root" "$out/initramfs.cpio"
echo "boot: $(du -k "$out/initramfs.cpio" | cut -f1) KiB initramfs; booting (power-off ends it)"
vm_run "$build/vm" "$out/initramfs.cpio" stdio 300 quiet
