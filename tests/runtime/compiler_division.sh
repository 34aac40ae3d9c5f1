# compiler_division.sh PROGRAM: the client's divisions must call the keel
# image's run-time ABI entry points, not copies linked in from libgcc.
# Checks the client's symbols and calls, then runs it.
set -euo pipefail
program=$1
cross=$(sed -n 's/^cross="\(.*\)"$/\1/p' "$KEEL_SDK/bin/keel-cc")
status=0

symbols=$("${cross}nm" "$program")
disassembly=$("${cross}objdump" -d "$program")
image=$("${cross}nm" "$KEEL_SDK/lib/keel.map")

# libgcc's division code, or any division helper, defined in the client.
own=$(grep -E ' [TtWw] .*(aeabi_[a-z]*div|divmoddi4|div[sd]i3|mod[sd]i3)' <<<"$symbols" || true)
own=$(grep -v -e '_veneer$' -e '_from_thumb$' <<<"$own" || true)
if [ -n "$own" ]; then
    echo "client defines its own division routines:"
    echo "$own"
    status=1
fi

for entry in __aeabi_uidiv __aeabi_uidivmod __aeabi_idiv __aeabi_idivmod \
             __aeabi_uldivmod __aeabi_ldivmod; do
    in_image=$(awk -v n="$entry" '$3 == n { print $1 }' <<<"$image")
    in_client=$(awk -v n="$entry" '$3 == n { print $2 " " $1 }' <<<"$symbols")
    # The client's absolute symbol keeps the Thumb bit that nm leaves out
    # of the map's function symbols.
    if [ -z "$in_image" ] || [ "${in_client%% *}" != A ] ||
       [ $((0x${in_client#A } | 1)) -ne $((0x$in_image | 1)) ]; then
        echo "$entry: client has '${in_client}', image map has '${in_image}'"
        status=1
    fi
    # Called directly, or through the linker's long-branch veneer.
    if ! grep -Eq "\sbl(x)?\s.*<(__)?${entry}(_veneer|_from_thumb)?>" <<<"$disassembly"; then
        echo "$entry: no call in the client"
        status=1
    fi
done

"$KEEL_RUN" "$program" || status=1
exit $status
