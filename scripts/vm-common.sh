# Shared by the kernel test tier (tests/system/vm/run-suite.sh) and
# `make boot` (scripts/boot.sh): an initramfs built from a staging tree with
# cpio (no root, no mounts), and the ARM virtual machine it boots in.
# Source it; it defines functions only.

# vm_stage ROOT SDK: an empty staging tree holding the keel image at the
# interpreter path its clients name.
vm_stage() {
    local root=$1 sdk=$2 interpreter inside
    rm -rf "$root"
    mkdir -p "$root"
    interpreter=$(find "$sdk/sysroot" -name 'ld-keel-*.so.1' | head -n 1)
    inside=${interpreter#"$sdk/sysroot/"}
    mkdir -p "$root/$(dirname "$inside")"
    cp "$interpreter" "$root/$inside"
}

# vm_install ROOT PROGRAM PATH: the program at PATH inside the tree,
# without its debugging sections.
vm_install() {
    mkdir -p "$(dirname "$1/$3")"
    "${KEEL_CROSS_PREFIX:-arm-linux-gnueabihf-}strip" -o "$1/$3" "$2" 2>/dev/null || cp "$2" "$1/$3"
}

# vm_pack ROOT OUTPUT: the tree as a newc cpio archive, every file root's.
vm_pack() {
    (cd "$1" && find . -mindepth 1 | LC_ALL=C sort | cpio -o -H newc -R 0:0 --quiet) > "$2"
}

# vm_run KERNEL_DIR INITRAMFS SERIAL SECONDS [KERNEL ARGUMENTS...]: boots
# Debian's armmp kernel with the initramfs on qemu's "virt" board, one
# core of TCG, no network, no disk, no display; the serial console goes to
# SERIAL (a qemu -serial value: stdio, file:PATH). The init powers the
# machine off; -no-reboot and panic=-1 make a kernel panic end qemu too.
vm_run() {
    local kernel=$1 initramfs=$2 serial=$3 seconds=$4
    shift 4
    if [ ! -f "$kernel/vmlinuz" ]; then
        echo "no kernel in $kernel: run scripts/prepare-vm.sh $kernel" >&2
        return 1
    fi
    timeout "$seconds" qemu-system-arm -M virt -cpu cortex-a15 -smp 1 -m 256 \
        -nodefaults -display none -nic none -no-reboot -serial "$serial" \
        -kernel "$kernel/vmlinuz" -initrd "$initramfs" \
        -append "console=ttyAMA0 panic=-1 rdinit=/init $*"
}
