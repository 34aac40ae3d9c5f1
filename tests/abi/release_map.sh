# Programs keep running on later images, and a program that needs more than
# its image has is refused before main:
#  - a client linked against the frozen link map of the first release with
#    the export table (abi/release-0.1.0.map) runs on the current image,
#    calling functions and reading every exported object;
#  - a client whose "keel" note asks for one slot more, or a larger data
#    block, than the image has exits 127 with one line on stderr;
#  - a client without the note (built before it existed) runs;
#  - such clients, whose notes carry no traits, find the standard streams'
#    offsets in the records at main (their ftell read the record).
set -u
. "$KEEL_TESTS/script_checks.sh"
work="$KEEL_TEST_TMP"
cc="${KEEL_CROSS_PREFIX}gcc"
frozen="$KEEL_TESTS/../abi/release-0.1.0.map"
client="$KEEL_TESTS/abi/fixtures/release_client.c"

# The image's own counts, as its SDK's keel-interp.o records them.
read -r slots data < <("${KEEL_CROSS_PREFIX}readelf" -n "$KEEL_SDK/lib/keel-interp.o" |
    awk '/description data:/ { print $6 $5 $4 $3, $10 $9 $8 $7 }' |
    { read -r a b && echo $((16#$a)) $((16#$b)); })
if [ "${slots:-0}" -ge 400 ] && [ "${data:-0}" -ge 1000 ]; then ok; else fail "no counts in keel-interp.o's note (${slots:-} ${data:-})"; fi

# sdk_with DIR NOTE [MAP]: a copy of the SDK whose keel-interp.o carries
# NOTE ("SLOTS DATA", or "none") and, when MAP (a file in the frozen map's
# text form) is given, whose link map and the linker script of its names
# are built from it.
sdk_with() {
    local dir=$1 note=$2 map=${3:-}
    rm -rf "$dir" && cp -a "$KEEL_SDK" "$dir" || return 1
    {
        printf '    .section .interp, "a"\n    .asciz "%s"\n' "$KEEL_INTERPRETER"
        if [ "$note" != none ]; then
            printf '    .section .note.keel, "a", %%note\n    .balign 4\n'
            printf '    .long 5, 8, 1\n    .asciz "keel"\n    .balign 4\n    .long %s, %s\n' $note
        fi
        printf '    .section .note.GNU-stack, "", %%progbits\n'
    } >"$dir/interp.s"
    "$cc" -c "$dir/interp.s" -o "$dir/lib/keel-interp.o" || return 1
    [ -n "$map" ] || return 0
    awk -v base="$KEEL_BASE_ADDRESS" '!/^#/ && NF == 4 {
        printf "    .globl %s\n    .type %s, %%%s\n    .set %s, %s + 0x%s\n", $4, $4, $3, $4, base, $1
        if ($3 == "object") printf "    .size %s, %s\n", $4, $2 }' "$map" >"$dir/map.s"
    "$cc" -c "$dir/map.s" -o "$dir/lib/keel.map" &&
        KEEL_CROSS_PREFIX=$KEEL_CROSS_PREFIX "$KEEL_TESTS/../abi/provide-script.sh" \
            "$dir/lib/keel.map" "$dir/lib/keel-exports.ld"
}

run_client() {  # run_client PROGRAM: its output and status in $out, $status
    out=$(KEEL_RELEASE_PROBE=present KEEL_RELEASE_NOTE=old "$KEEL_RUN" "$1" -o value -x 2>"$work/stderr")
    status=$?
}

# The frozen release's own counts go in the note, as its keel-cc wrote them.
release_note=$(awk '$2 == "KEEL_EXPORT_SLOTS" { s = $3 } $2 == "KEEL_DATA_BLOCK_SIZE" { d = $3 }
    END { print s, d }' "$frozen")
check "an SDK with the frozen 0.1.0 map" sdk_with "$work/release" "$release_note" "$frozen"
check "the client links against the frozen map" \
    "$work/release/bin/keel-cc" -O2 -o "$work/release_client" "$client"
check "the frozen map's errno is the image's" \
    test "$("${KEEL_CROSS_PREFIX}nm" "$work/release/lib/keel.map" | awk '$3 == "errno" { print $1 }')" = \
         "$("${KEEL_CROSS_PREFIX}nm" "$KEEL_SDK/lib/keel.map" | awk '$3 == "errno" { print $1 }')"
run_client "$work/release_client"
check_equal "the 0.1.0 client on the current image: status" "$status" 0
check_equal "the 0.1.0 client on the current image: output" "$out" ok

# A program built with the headers of 32-bit time keeps its 32-bit times,
# whether linked against the frozen map or against the current one (where
# the standard names are still the 32-bit entries).
time32_client="$KEEL_TESTS/abi/fixtures/time32_client.c"
check "the 32-bit-time client links against the frozen map" \
    "$work/release/bin/keel-cc" -O2 -DRELEASE_0_1_0 -o "$work/time32_release" "$time32_client"
check "the 32-bit-time client links against the current map" \
    "$KEEL_SDK/bin/keel-cc" -O2 -o "$work/time32_current" "$time32_client"
for program in time32_release time32_current; do
    out=$(cd "$work" && "$KEEL_RUN" "$work/$program" 2>&1)
    check_equal "$program: its 32-bit times" "$out" ok
done

# Needs beyond the image: one slot more, one more data object.
for needs in "$((slots + 1)) $data" "$slots $((data + 8))"; do
    check "an SDK whose note says $needs" sdk_with "$work/newer" "$needs"
    check "a client for $needs links" "$work/newer/bin/keel-cc" -O2 -o "$work/newer_client" "$client"
    run_client "$work/newer_client"
    check_equal "needs $needs: status" "$status" 127
    check_equal "needs $needs: main never ran" "$out" ""
    check_equal "needs $needs: message" "$(cat "$work/stderr")" \
        "$work/newer_client: needs a keel image with ${needs% *} export slots and a ${needs#* }-byte data block; the image at $KEEL_INTERPRETER has $slots and $data"
done

# Exactly the image's counts, and no note at all, both run.
for note in "$slots $data" none; do
    check "an SDK whose note is $note" sdk_with "$work/same" "$note"
    check "a client with note $note links" "$work/same/bin/keel-cc" -O2 -o "$work/same_client" "$client"
    run_client "$work/same_client"
    check_equal "note $note: status" "$status" 0
    check_equal "note $note: output" "$out" ok
done

finish
