# The functions startup/hot_code.ld places first in the image each lie
# within one 4 KiB page (a loop across a page boundary costs qemu a
# look-up on every pass), and every one of them is still in the image
# under the name the script gives it: a renamed function would silently
# drop out of the fixed layout.
set -u
nm="${KEEL_CROSS_PREFIX}nm"
. "$KEEL_TESTS/script_checks.sh"

layout="$KEEL_TESTS/../startup/hot_code.ld"
symbols=$("$nm" -S --defined-only "$KEEL_IMAGE_ELF")
names=$(sed -n 's/^\*(\.text\.\([A-Za-z0-9_]*\))$/\1/p' "$layout")
check "the layout names functions" test -n "$names"

for name in $names; do
    read -r address size < <(awk -v n="$name" '$4 == n { print $1, $2; exit }' <<<"$symbols")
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

finish
