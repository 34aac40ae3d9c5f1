# A bug-fix release adds a function in front of existing code. The test
# links a second image from this build's objects with one more exported
# function placed before all of them and the export list grown by one line,
# then checks that:
#  - the build refuses the new function until the list names it, and then
#    refuses a reordered list and a resized object, with messages that say
#    what to do;
#  - every slot and object keeps its address while the code behind moved;
#  - a client linked against the first image runs on the second;
#  - a client that calls the new function runs on the second image and is
#    refused by the first;
#  - once withdrawn, the function's slot ends such a client with a message.
set -u
. "$KEEL_TESTS/script_checks.sh"
work="$KEEL_TEST_TMP"
source_dir=$(cd "$KEEL_TESTS/.." && pwd)
build=$(dirname "$KEEL_IMAGE_ELF")
cxx="${KEEL_CROSS_PREFIX}g++"
nm="${KEEL_CROSS_PREFIX}nm"
export KEEL_CROSS_PREFIX
list="$source_dir/abi/exports.list"
releases=("$source_dir"/abi/release-*.map)

# The new function, linked first so that the image's code moves (all but
# the loops startup/hot_code.ld places ahead of everything).
cat >"$work/probe.s" <<'ASM'
    .syntax unified
    .arch armv7-a
    .thumb
    .text
    .globl keel_rebuild_probe
    .type keel_rebuild_probe, %function
    .thumb_func
keel_rebuild_probe:
    movs r0, #42
    bx lr
    .space 60
    .size keel_rebuild_probe, . - keel_rebuild_probe
    .section .note.GNU-stack, "", %progbits
ASM
"${KEEL_CROSS_PREFIX}gcc" -c "$work/probe.s" -o "$work/probe.o" || fail "probe.s does not assemble"
# The image's own objects whose source still exists: a file moved or
# removed leaves its old object behind in the build directory, which would
# define its functions twice.
mapfile -t objects < <(
    find "$build/CMakeFiles/keel-zlib.dir" -name '*.o' | sort
    cd "$build/CMakeFiles/keel-image.dir" &&
        find . -name '*.o' ! -name 'export_table.S.o' | sort | while read -r object; do
            source=${object#./}
            [ -e "$source_dir/${source%.o}" ] && echo "$PWD/$source"
        done)
if [ "${#objects[@]}" -ge 50 ]; then ok; else fail "only ${#objects[@]} objects of the image found in $build"; fi

# image NAME LIST: links $work/NAME/keel.elf the way CMakeLists.txt links
# the image, with the export table generated from LIST.
image() {
    local dir="$work/$1"
    mkdir -p "$dir" &&
    "$source_dir/abi/export-table.sh" "$2" "$dir" &&
    sed "s|INCLUDE .*/data_block.ld|INCLUDE $dir/data_block.ld|" "$build/image.ld" >"$dir/image.ld" &&
    "${KEEL_CROSS_PREFIX}gcc" -c "$dir/export_table.S" -o "$dir/export_table.o" &&
    "$cxx" -march=armv7-a -mthumb -mfpu=vfpv3-d16 -mfloat-abi=hard -nostdlib -static -no-pie \
        -Wl,-T,"$dir/image.ld" -Wl,--build-id=none -Wl,-z,noexecstack -Wl,--no-undefined \
        "$work/probe.o" "${objects[@]}" "$dir/export_table.o" -o "$dir/keel.elf"
}
# map NAME LIST: the build's map step for that image.
map() {
    "$source_dir/abi/make-map.sh" "$work/$1/keel.elf" "$2" "$work/$1" "$KEEL_BASE_ADDRESS" \
        "$work/$1/keel.map" "${releases[@]}"
}
address() { "$nm" "$1" | awk -v name="$2" '$3 == name { print $1 }'; }

cp "$list" "$work/grown.list" && echo keel_rebuild_probe >>"$work/grown.list"
check "the second image links" image second "$work/grown.list"
refuses "a new function missing from the list" \
    "add the line \`keel_rebuild_probe\` at the end of $list" map second "$list"
check "the map step takes the grown list" map second "$work/grown.list"

# Two lines swapped; an object that changed size.
awk '/^free$/ { held = $0; next } { print } held && /^malloc$/ { print held; held = "" }' \
    "$work/grown.list" >"$work/swapped.list"
check "the swapped list holds the same lines in another order" test "$(sort "$work/swapped.list")" = "$(sort "$work/grown.list")" -a "$(grep -n "^free$" "$work/swapped.list")" != "$(grep -n "^free$" "$work/grown.list")"
check "an image with two slots swapped links" image swapped "$work/swapped.list"
refuses "a reordered list" "\`free\` moved from base + 0x.*restore it from git and add new names only at its end" \
    map swapped "$work/swapped.list"
sed 's/^errno object 4$/errno object 8/' "$work/grown.list" >"$work/resized.list"
refuses "an object whose size changed" "the data object \`errno\` must be 8 bytes" \
    image resized "$work/resized.list"

# Slots and objects stayed, code moved.
for name in malloc strcpy open printf deflate errno environ stdout; do
    check_equal "$name keeps its address" "$(address "$work/second/keel.map" "$name")" \
        "$(address "$KEEL_SDK/lib/keel.map" "$name")"
done
slot=$(address "$work/second/keel.elf" keel.slot.printf)
check "printf's code moved" test "$(address "$work/second/keel.elf" printf)" != "$(address "$KEEL_IMAGE_ELF" printf)"
check_equal "printf's slot did not" "$slot" "$(address "$KEEL_IMAGE_ELF" keel.slot.printf)"

# The second image at the interpreter path of a sysroot of its own.
sysroot="$work/sysroot"
mkdir -p "$sysroot$(dirname "$KEEL_INTERPRETER")"
"${KEEL_CROSS_PREFIX}objcopy" --strip-all "$work/second/keel.elf" "$sysroot$KEEL_INTERPRETER"
run_on() {  # run_on SYSROOT PROGRAM ARGS...: output and status in $out, $status
    local root=$1
    shift
    out=$(KEEL_RELEASE_PROBE=present qemu-arm -L "$root" "$@" 2>"$work/stderr")
    status=$?
}

check "a client of the first image links" \
    "$KEEL_SDK/bin/keel-cc" -O2 -o "$work/first_client" "$KEEL_TESTS/abi/fixtures/release_client.c"
run_on "$sysroot" "$work/first_client" -o value -x
check_equal "the first image's client on the second image: status" "$status" 0
check_equal "the first image's client on the second image: output" "$out" ok

# A client of the second image that calls the new function.
rm -rf "$work/sdk2" && cp -a "$KEEL_SDK" "$work/sdk2" && cp "$work/second/keel.map" "$work/sdk2/lib/keel.map" &&
    "$source_dir/abi/provide-script.sh" "$work/sdk2/lib/keel.map" "$work/sdk2/lib/keel-exports.ld" &&
    "${KEEL_CROSS_PREFIX}gcc" -c -I"$work/second" "$build/interp.S" -o "$work/sdk2/lib/keel-interp.o" ||
    fail "no SDK for the second image"
printf 'int keel_rebuild_probe(void);\nint main(void) { return keel_rebuild_probe(); }\n' >"$work/probe_client.c"
check "a client of the new function links" "$work/sdk2/bin/keel-cc" -o "$work/probe_client" "$work/probe_client.c"
run_on "$sysroot" "$work/probe_client"
check_equal "the new function through its slot" "$status" 42
run_on "$KEEL_SDK/sysroot" "$work/probe_client"
check_equal "the first image refuses the newer client" "$status" 127
check "with a message naming what it needs" grep -q "needs a keel image with $(($("$nm" "$KEEL_SDK/lib/keel.map" | grep -c ' T ') + 1)) export slots" "$work/stderr"

# The new function withdrawn again in a third image: its slot stays, leaves
# the map, and ends a program that still calls it with a message naming it.
sed 's/^keel_rebuild_probe$/keel_rebuild_probe withdrawn/' "$work/grown.list" >"$work/withdrawn.list"
check "an image with the function withdrawn links" image withdrawn "$work/withdrawn.list"
check "its map step passes" map withdrawn "$work/withdrawn.list"
check_equal "the withdrawn name leaves the map" "$(address "$work/withdrawn/keel.map" keel_rebuild_probe)" ""
mkdir -p "$work/sysroot3$(dirname "$KEEL_INTERPRETER")"
"${KEEL_CROSS_PREFIX}objcopy" --strip-all "$work/withdrawn/keel.elf" "$work/sysroot3$KEEL_INTERPRETER"
run_on "$work/sysroot3" "$work/probe_client"
check_equal "a call of the withdrawn function: status" "$status" 127
check_equal "a call of the withdrawn function: message" "$(cat "$work/stderr")" \
    "keel: keel_rebuild_probe was withdrawn from this keel image; rebuild the program without it"

finish
