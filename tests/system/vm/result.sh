#!/usr/bin/env bash
# result.sh AREA/NAME: the test vm/AREA/NAME, the verdict of the client's
# runs inside the ARM virtual machine that vm/boot (run-suite.sh) left in
# $KEEL_VM/results. "power_off" checks the machine's last step instead.
set -euo pipefail
client=$1
results=$KEEL_VM/results
log=$KEEL_VM/console.log
file=$results/${client//\//__}
where="in the ARM virtual machine (real kernel $(cat "$KEEL_VM/kernel-package" 2>/dev/null || echo '?'))"

if [ "$client" = power_off ]; then
    # The init's reboot(RB_POWER_OFF) after the last run: the kernel says
    # so on the console and qemu ends by itself.
    if [ -f "$results/power_off" ]; then
        echo "vm/power_off: reboot(RB_POWER_OFF) powered the machine down"
        exit 0
    fi
    echo "vm/power_off: FAIL $where: the init's reboot(RB_POWER_OFF) did not power the machine down; console log $log"
    grep '@@keel-vm power-off' "$log" 2>/dev/null || true
    exit 1
fi

if [ ! -f "$file.result" ]; then
    echo "vm/$client: FAIL $where: no result (the machine stopped before its run); console log $log"
    exit 1
fi
if grep -qv '^pass' "$file.result"; then
    echo "vm/$client: FAIL $where:"
    sed 's/^/    /' "$file.result"
    echo "--- output of $client $where:"
    cat "$file.out" 2>/dev/null || true
    echo "--- (console log $log)"
    exit 1
fi
cat "$file.out" 2>/dev/null || true
echo "vm/$client: $(wc -l < "$file.result") run(s) passed $where"
