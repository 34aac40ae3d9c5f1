# The reference in docs/ covers keel's whole public interface and names
# nothing keel does not offer:
#  - every symbol of the link map (functions and data) has an entry;
#  - every function an SDK header declares has an entry;
#  - every name an entry gives is in the map, declared, or a header macro;
#  - every SDK header is named.
# An entry is a list item "- `name`, `name` — description": the names are
# the backquoted words before the dash.
set -u
export LC_ALL=C  # one collation for sort and comm
nm="${KEEL_CROSS_PREFIX}nm"
map="$KEEL_SDK/lib/keel.map"
docs=$(cd "$KEEL_TESTS/../docs" && pwd)
work="$KEEL_TEST_TMP"
. "$KEEL_TESTS/script_checks.sh"
pages=("$docs/reference.md" "$docs"/reference/*.md)

# Names with an entry.
grep -h '^- `' "${pages[@]}" | grep ' — ' | sed 's/ — .*//' |
    grep -oE '`[A-Za-z_][A-Za-z0-9_]*`' | tr -d '`' | sort -u >"$work/entries"

# The link map: every public function and data object of the image.
"$nm" "$map" | awk 'NF == 3 { print $3 }' | sort -u >"$work/map"

# Functions the SDK headers declare, as the compiler sees them.
keel_headers >"$work/headers"
grep -v '^keel/defs.h$' "$work/headers" | sed 's|.*|#include <&>|' >"$work/all.c"
"$KEEL_SDK/bin/keel-cc" -c -aux-info "$work/aux" -o "$work/all.o" "$work/all.c" ||
    fail "the SDK headers do not compile together"
perl -ne 'if (m{^/\* \S*/include/\S+?:\d+:\S+ \*/ .*?([A-Za-z_]\w*) \((?!\*)}) { print "$1\n" }' \
    "$work/aux" | sort -u >"$work/declared.all"
# The functions declared only so that a call names them as missing
# (abi/not-offered.list) are not offered, and have no entries.
awk -F'\t' '!/^#/ && NF >= 2 { print $2 }' "$KEEL_TESTS/../abi/not-offered.list" | sort -u >"$work/not_offered"
comm -23 "$work/declared.all" "$work/not_offered" >"$work/declared"
# Macros the headers define (assert, the byte-order swaps, ...).
"$KEEL_SDK/bin/keel-cc" -E -dM "$work/all.c" | awk '{ sub(/\(.*/, "", $2); print $2 }' |
    sort -u >"$work/macros"

# A parse that finds almost nothing must not pass for full coverage.
for list in entries map declared; do
    n=$(wc -l <"$work/$list")
    if [ "$n" -ge 400 ]; then ok; else fail "only $n names in the $list list"; fi
done

# covered LIST BEFORE AFTER AGAINST...: a pass for every name of LIST that
# one of the AGAINST lists holds, a failure "BEFORE<name>AFTER" for every
# other. One comparison of sorted lists, not one search per name.
covered() {
    local list=$1 before=$2 after=$3 name
    shift 3
    local against=()
    for name; do against+=("$work/$name"); done
    sort -u "${against[@]}" >"$work/against"
    while read -r name; do ok; done < <(comm -12 "$work/$list" "$work/against")
    while read -r name; do fail "$before$name$after"; done < <(comm -23 "$work/$list" "$work/against")
}

covered map "" " is in the link map but has no entry in docs/reference" entries
covered declared "" " is declared in an SDK header but has no entry in docs/reference" entries
covered entries "docs/reference has an entry for " ", which keel does not offer" map declared macros

while read -r header; do
    if grep -qF "\`$header\`" "${pages[@]}"; then ok
    else fail "the SDK header $header is not named in docs/reference"; fi
done < <(grep -v '^keel/defs.h$' "$work/headers")

finish
