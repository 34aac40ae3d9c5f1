# The installed image: an ARM ET_EXEC at the fixed base, entered at
# process_entry, with no symbol table, no dynamic section and no
# relocations; clients carry PT_INTERP naming it and enter at main.
set -u
readelf="${KEEL_CROSS_PREFIX}readelf"
nm="${KEEL_CROSS_PREFIX}nm"
image="$KEEL_SDK/lib/keel.so"
. "$KEEL_TESTS/script_checks.sh"

header=$("$readelf" -h "$image")
check "ET_EXEC" grep -q 'Type: *EXEC' <<<"$header"
check "ARM machine" grep -q 'Machine: *ARM' <<<"$header"
check "hard-float EABI5" grep -q 'Version5 EABI, hard-float' <<<"$header"

entry=$(sed -n 's/.*Entry point address: *0x\([0-9a-f]*\).*/\1/p' <<<"$header")
process_entry=$("$nm" "$KEEL_IMAGE_ELF" | sed -n 's/^\([0-9a-f]*\) T process_entry$/\1/p')
# Thumb entry: the ELF entry is process_entry with bit 0 set.
check "entry is process_entry" test "$((0x$entry | 1))" -eq "$((0x$process_entry | 1))"

first_load=$("$readelf" -l "$image" | awk '$1 == "LOAD" { print $3; exit }')
check "loads at the base address" test "$((first_load))" -eq "$((KEEL_BASE_ADDRESS))"
check "no symbol table" bash -c "! '$readelf' -S '$image' | grep -q -E '\] \.(symtab|strtab) '"
check "no dynamic section" bash -c "'$readelf' -d '$image' | grep -q 'no dynamic section'"
check "no relocations" bash -c "'$readelf' -r '$image' | grep -q 'no relocations'"
check "sysroot copy is the image" cmp "$image" "$KEEL_SDK/sysroot$KEEL_INTERPRETER"

# The link map holds the public names only.
check "map has public names" bash -c "'$nm' '$KEEL_SDK/lib/keel.map' | grep -q ' T _exit$'"
check "map hides internals" bash -c "! '$nm' '$KEEL_SDK/lib/keel.map' | grep -q -E '_ZN4keel|keel_sys_|dispatch_system_call'"

# A client: PT_INTERP names the image, entry is main.
client="$KEEL_TEST_TMP/client"
printf 'int main(void) { return 0; }\n' > "$KEEL_TEST_TMP/client.c"
"$KEEL_SDK/bin/keel-cc" -o "$client" "$KEEL_TEST_TMP/client.c"
check "client has PT_INTERP" bash -c "'$readelf' -l '$client' | grep -q 'Requesting program interpreter: $KEEL_INTERPRETER'"
client_entry=$("$readelf" -h "$client" | sed -n 's/.*Entry point address: *0x\([0-9a-f]*\).*/\1/p')
main_address=$("$nm" "$client" | sed -n 's/^\([0-9a-f]*\) T main$/\1/p')
check "client entry is main" test "$((0x$client_entry | 1))" -eq "$((0x$main_address | 1))"
check "client runs" "$KEEL_RUN" "$client"

finish
