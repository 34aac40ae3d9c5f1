#!/usr/bin/env bash
# run-suite.sh: the test vm/boot. Packs the keel image, the test clients
# (named in $KEEL_VM/programs, built in $KEEL_TEST_BIN) and the list of runs
# ($KEEL_VM/suite) into an initramfs whose /init is system/suite_init,
# boots it on the kernel that scripts/prepare-vm.sh unpacked into $KEEL_VM,
# and splits the console log into $KEEL_VM/results/ for the tests
# vm/<area>/<name> (result.sh). KEEL_VM_ONLY limits the runs (below).
# The machine has no network and no disk: everything it sees comes from
# the initramfs.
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

. "$here/../../../scripts/vm-common.sh"

# The initramfs: the image, the init, the clients and the list of runs.
root=$KEEL_VM/root
vm_stage "$root" "$KEEL_SDK"
vm_install "$root" "$KEEL_TEST_BIN/system/suite_init" init
while read -r client; do
    vm_install "$root" "$KEEL_TEST_BIN/$client" "tests/$client"
done < "$KEEL_VM/programs"
mkdir -p "$root/etc" "$root/modules" "$root/fixtures"
# KEEL_VM_ONLY=REGEX (extended, on the client's name) boots the machine
# for a part of the runs only, while working on them.
if [ -n "${KEEL_VM_ONLY:-}" ]; then
    grep -E "^[^	]*(${KEEL_VM_ONLY})" "$KEEL_VM/suite" > "$root/etc/suite" || true
else
    cp "$KEEL_VM/suite" "$root/etc/suite"
fi
# For system/privileged: the loop and minix modules, and an empty minix
# file system to mount on a loop device and hold a swap file.
cp "$KEEL_VM"/modules/*.ko "$root/modules/"
truncate -s 4M "$root/fixtures/minix.img"
mkfs.minix -3 "$root/fixtures/minix.img" >/dev/null
vm_pack "$root" "$KEEL_VM/initramfs.cpio"

start=$(date +%s)
status=0
vm_run "$KEEL_VM" "$KEEL_VM/initramfs.cpio" "file:$log" 1100 quiet keel.test=system || status=$?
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
