# The reference in docs/ covers keel's whole public interface and names
# nothing keel does not offer:
#  - every symbol of the link map (functions and data) has an entry;
#  - every function an SDK header declares has an entry;
#  - every name an entry gives is in the map, declared, or a header macro;
#  - every SDK header is named.
# An entry is a list item "- `name`, `name` — description": the names are
# the backquoted words before the dash.
set -u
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
    "$work/aux" | sort -u >"$work/declared"
# Macros the headers define (assert, the byte-order swaps, ...).
"$KEEL_SDK/bin/keel-cc" -E -dM "$work/all.c" | awk '{ sub(/\(.*/, "", $2); print $2 }' |
    sort -u >"$work/macros"

# A parse that finds almost nothing must not pass for full coverage.
for list in entries map declared; do
    n=$(wc -l <"$work/$list")
    if [ "$n" -ge 400 ]; then ok; else fail "only $n names in the $list list"; fi
done

# Set differences over the sorted lists (one process each, not one per
# name): every name found is a pass, every name missing a failure.
sort -u "$work/map" "$work/declared" "$work/macros" >"$work/offered"
compare() {  # compare LIST AGAINST MESSAGE: each name of LIST must be in AGAINST
    local name
    while read -r name; do ok; done < <(comm -12 "$1" "$2")
    while read -r name; do fail "$name $3"; done < <(comm -23 "$1" "$2")
}
compare "$work/map" "$work/entries" "is in the link map but has no entry in docs/reference"
sort -u -o "$work/declared" "$work/declared"
compare "$work/declared" "$work/entries" "is declared in an SDK header but has no entry in docs/reference"
compare "$work/entries" "$work/offered" "has an entry in docs/reference, but keel does not offer it"

while read -r header; do
    if grep -qF "\`$header\`" "${pages[@]}"; then ok
    else fail "the SDK header $header is not named in docs/reference"; fi
done < <(grep -v '^keel/defs.h$' "$work/headers")

finish
