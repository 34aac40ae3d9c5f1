# Every function that the SDK's zlib.h declares to a keel client is a
# function in the link map, and none of zlib's hidden helpers is.
set -u
nm="${KEEL_CROSS_PREFIX}nm"
readelf="${KEEL_CROSS_PREFIX}readelf"
map="$KEEL_SDK/lib/keel.map"
. "$KEEL_TESTS/script_checks.sh"

# The preprocessor sees zlib.h as a client does; zconf.h leaves ZEXPORT
# alone when it is already defined, so each exported declaration shows up
# with this marker in front of its name.
declared=$(printf '#include <zlib.h>\n' |
    "$KEEL_SDK/bin/keel-cc" -E -P -DZEXPORT=ZLIB_ENTRY_POINT -DZEXPORTVA=ZLIB_ENTRY_POINT -x c - | tr "\n" " " |
    grep -oE 'ZLIB_ENTRY_POINT +[A-Za-z_0-9]+' | awk '{ print $2 }' | sort -u)
count=$(wc -w <<<"$declared")
# zlib 1.2.13's header offers 81 functions here (the separate *64 forms
# are for systems whose off_t is 32 bits); a broken parse finds few
if [ "$count" -ge 81 ]; then ok; else fail "only $count functions found in zlib.h"; fi

functions=$("$nm" "$map" | awk '$2 == "T" { print $3 }' | sort -u)
for name in $declared; do
    if grep -qx "$name" <<<"$functions"; then
        ok
    else
        fail "$name is declared in zlib.h but is not a function in the link map"
    fi
done

# zlib marks its internal helpers hidden: they stay out of the map.
hidden=$("$readelf" -sW "$KEEL_IMAGE_ELF" | awk '$6 == "HIDDEN" { print $8 }' | sort -u)
hidden_count=$(wc -w <<<"$hidden")
if [ "$hidden_count" -ge 10 ]; then ok; else fail "only $hidden_count hidden symbols in the image"; fi
listed=$("$nm" "$map" | awk '{ print $NF }' | sort -u)
for name in $hidden; do
    if grep -qx "$name" <<<"$listed"; then fail "hidden $name is in the link map"; else ok; fi
done

finish
