#!/usr/bin/env bash
# run-past-2038.sh: the test vm/time/past_2038_clock. A second, short
# machine whose init sets its clock to 2040-02-29T12:00:00Z
# (keel.clock=, see system/suite_init.c; the host's clock and the main
# machine of the tier are untouched) runs time/past_2038 with the
# argument "2040", so the calls meet a real kernel's clock past 2038; the
# tree holds Europe/Berlin's zoneinfo file from the fetched tzdata under
# /usr/share/zoneinfo and as /etc/localtime for the zone conversions.
set -euo pipefail
: "${KEEL_VM:?}" "${KEEL_SDK:?}" "${KEEL_TEST_BIN:?}"
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$KEEL_VM/vmlinuz" ]; then
    echo "vm/time/past_2038_clock: no kernel in $KEEL_VM: run scripts/prepare-vm.sh $KEEL_VM" >&2
    exit 1
fi
. "$here/../../../scripts/vm-common.sh"
work=$KEEL_VM/past-2038
root=$work/root
mkdir -p "$work"
vm_stage "$root" "$KEEL_SDK"
vm_install "$root" "$KEEL_TEST_BIN/system/suite_init" init
vm_install "$root" "$KEEL_TEST_BIN/time/past_2038" tests/time/past_2038
mkdir -p "$root/etc" "$root/usr/share/zoneinfo/Europe"
berlin=${KEEL_TZDATA:-$KEEL_SDK/../deps/tzdata/zoneinfo}/Europe/Berlin
if [ ! -f "$berlin" ]; then
    echo "vm/time/past_2038_clock: no $berlin: run scripts/fetch-tzdata.sh build/deps" >&2
    exit 1
fi
cp "$berlin" "$root/usr/share/zoneinfo/Europe/Berlin"
cp "$berlin" "$root/etc/localtime"
printf 'time/past_2038\t0\t2040\n' > "$root/etc/suite"
vm_pack "$root" "$work/initramfs.cpio"
log=$work/console.log
rm -f "$log"
status=0
vm_run "$KEEL_VM" "$work/initramfs.cpio" "file:$log" 300 quiet keel.test=system keel.clock=2214129600 ||
    status=$?
tr -d '\r' < "$log" | sed -n '/^@@keel-vm begin /,/^@@keel-vm end /p'
if grep -q '^@@keel-vm end time/past_2038 pass' <(tr -d '\r' < "$log"); then
    exit 0
fi
echo "vm/time/past_2038_clock: the run did not pass (qemu status $status); the console log ends:" >&2
tail -n 30 "$log" >&2
exit 1
