#!/usr/bin/env bash
# run-suite.sh: the test vm/boot. Packs the keel image, the test clients
# (named in $KEEL_VM/programs, built in $KEEL_TEST_BIN) and the list of runs
# ($KEEL_VM/suite) into an initramfs whose /init is system/suite_init,
# boots it on the kernel that scripts/prepare-vm.sh unpacked into $KEEL_VM,
# and splits the console log into $KEEL_VM/results/ for the tests
# vm/<area>/<name> (result.sh). KEEL_VM_ONLY limits the runs (below). The machine has no network and no disk:
# everything it sees comes from the initramfs.
set -euo pipefail
: "${KEEL_VM:?}" "${KEEL_SDK:?}" "${KEEL_TEST_BIN:?}"
here=$(cd "$(dirname "$0")" && pwd)
log=$KEEL_VM/console.log
results=$KEEL_VM/results

if [ ! -f "$KEEL_VM/vmlinuz" ]; then
    echo "vm/boot: no kernel in $KEEL_VM: run scripts/prepare-vm.sh $KEEL_VM (make test does)" >&2
    exit 1
fi
rm -rf "$results" "$log"
mkdir -p "$results"

# The initramfs, built from a staging tree by cpio: no root, no mounts.
root=$KEEL_VM/root
rm -rf "$root"
mkdir -p "$root/tests" "$root/etc" "$root/modules" "$root/fixtures"
interpreter=$(find "$KEEL_SDK/sysroot" -name 'ld-keel-*.so.1' | head -n 1)
inside=${interpreter#"$KEEL_SDK/sysroot/"}
mkdir -p "$root/$(dirname "$inside")"
cp "$interpreter" "$root/$inside"
strip=${KEEL_CROSS_PREFIX:-arm-linux-gnueabihf-}strip
install_program() {  # build path, path inside the machine
    mkdir -p "$(dirname "$root/$2")"
    "$strip" -o "$root/$2" "$1" 2>/dev/null || cp "$1" "$root/$2"
}
install_program "$KEEL_TEST_BIN/system/suite_init" init
while read -r client; do
    install_program "$KEEL_TEST_BIN/$client" "tests/$client"
done < "$KEEL_VM/programs"
# KEEL_VM_ONLY=REGEX (extended, on the client's name) boots the machine
# for a part of the runs only, while working on them.
if [ -n "${KEEL_VM_ONLY:-}" ]; then
    grep -E "^[^	]*(${KEEL_VM_ONLY})" "$KEEL_VM/suite" > "$root/etc/suite" || true
else
    cp "$KEEL_VM/suite" "$root/etc/suite"
fi
# For system/privileged: the loop and minix modules, and an empty minix
# file system to mount on a loop device and hold a swap file.
cp "$KEEL_VM"/modules/*.ko "$root/modules/" 2>/dev/null || true
rm -f "$root/fixtures/minix.img"
truncate -s 4M "$root/fixtures/minix.img"
mkfs.minix -3 "$root/fixtures/minix.img" >/dev/null
(cd "$root" && find . -mindepth 1 | LC_ALL=C sort | cpio -o -H newc -R 0:0 --quiet) > "$KEEL_VM/initramfs.cpio"

# One core of TCG; the init powers the machine off after the last run
# (-no-reboot turns a kernel panic into an exit too).
start=$(date +%s)
status=0
timeout 1100 qemu-system-arm -M virt -cpu cortex-a15 -smp 1 -m 256 \
    -nodefaults -display none -nic none -no-reboot \
    -serial "file:$log" \
    -kernel "$KEEL_VM/vmlinuz" -initrd "$KEEL_VM/initramfs.cpio" \
    -append "console=ttyAMA0 quiet panic=-1 rdinit=/init keel.test=system" || status=$?
echo "vm/boot: the machine ran $(($(date +%s) - start)) s (qemu status $status); console log $log"

# Results: one file per client, its output and one verdict line per run.
tr -d '\r' < "$log" | awk -v dir="$results" '
    function file(name) { gsub("/", "__", name); return dir "/" name }
    /^@@keel-vm begin / { name = $3; out = file(name) ".out"; next }
    /^@@keel-vm end / {
        print substr($0, index($0, $4)) >> (file($3) ".result")
        close(file($3) ".result"); close(out); name = ""; next
    }
    /^@@keel-vm done / { print $3 > (dir "/done"); next }
    name != "" && !/^$/ { print >> out }
    /reboot: Power down/ { print "power down" > (dir "/power_off") }
'
if [ $status -ne 0 ] || [ ! -f "$results/done" ]; then
    echo "vm/boot: the machine did not finish its runs (qemu status $status); the console log ends:" >&2
    tail -n 40 "$log" >&2
    exit 1
fi
echo "vm/boot: $(cat "$results/done") runs"
