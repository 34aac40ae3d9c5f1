# The fixed layout of the image's hot code:
# - the functions startup/hot_code.ld places first in the image each lie
#   within one 4 KiB page (a loop across a page boundary costs qemu a
#   look-up on every pass);
# - the functions startup/slot_page_code.ld places before the export
#   table lie there, and those clients call lie in the page of their slot
#   (a slot's branch into another page costs a look-up on every call);
# - every function either names is still in the image under that name: a
#   renamed function would silently drop out of the fixed layout.
set -u
nm="${KEEL_CROSS_PREFIX}nm"
. "$KEEL_TESTS/script_checks.sh"

symbols=$("$nm" -S --defined-only "$KEEL_IMAGE_ELF")
slots=$("$nm" --defined-only "$KEEL_SDK/lib/keel.map")

# The names of the functions a layout script places, one per line.
placed() {
    sed -n 's/^\*(\.text\.\([A-Za-z0-9_]*\))$/\1/p' "$KEEL_TESTS/../startup/$1"
}

# Prints "address size" of function $1 in the image, or nothing.
where() {
    awk -v n="$1" '$4 == n { print $1, $2; exit }' <<<"$symbols"
}

names=$(placed hot_code.ld)
check "hot_code.ld names functions" test -n "$names"
for name in $names; do
    read -r address size < <(where "$name")
    if [ -z "${address:-}" ]; then
        fail "$name is not in the image (renamed? update startup/hot_code.ld)"
        continue
    fi
    first=$((0x$address / 4096))
    last=$(((0x$address + 0x$size - 1) / 4096))
    check_equal "$name (0x$address, $((0x$size)) bytes) within one page (if not, regroup startup/hot_code.ld: a group grew past its page)" \
        "$last" "$first"
    address=
done

names=$(placed slot_page_code.ld)
check "slot_page_code.ld names functions" test -n "$names"
page_start=$((KEEL_BASE_ADDRESS + 0x1000))
table_start=$((KEEL_BASE_ADDRESS + 0x1800))
public_checked=0
for name in $names; do
    read -r address size < <(where "$name")
    if [ -z "${address:-}" ]; then
        fail "$name is not in the image (renamed? update startup/slot_page_code.ld)"
        continue
    fi
    start=$((0x$address)) end=$((0x$address + 0x$size))
    check "$name (0x$address, $((0x$size)) bytes) lies before the export table, in its first page" \
        test "$start" -ge "$page_start" -a "$end" -le "$table_start"
    # Its public names (the aliases at its address) and their slots.
    for public in $(awk -v a="$address" '$1 == a && $3 == "T" && $4 !~ /^_Z/ { print $4 }' <<<"$symbols"); do
        slot=$(awk -v n="$public" '$3 == n { print $1; exit }' <<<"$slots")
        [ -n "$slot" ] || continue
        check_equal "$public's slot (0x$slot) in the page of $name (0x$address)" \
            "$((0x$slot / 4096))" "$((start / 4096))"
        public_checked=$((public_checked + 1))
    done
    address=
done
check "slot_page_code.ld holds functions clients call" test "$public_checked" -gt 0

finish
