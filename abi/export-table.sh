#!/usr/bin/env bash
# Turns abi/exports.list into what the image is linked with:
#   export_table.S   the slot table: one 4-byte Thumb-2 "b.w" per function,
#                    in list order, labelled keel.slot.<name>
#   data_block.ld    link-script lines that put every data object at its
#                    fixed offset in the data block, and stop the link when
#                    one is missing or has another size
#   export_counts.h  the table's slot count and the data block's size, for
#                    the note keel-cc puts in clients (the image itself
#                    reads them from the symbols keel.export_slots and
#                    keel.data_block_size of export_table.S)
#   map-strip.txt    names to drop from the link map (the code behind the
#                    slots, and withdrawn slots)
#   map-rename.txt   keel.slot.<name> -> <name>: clients call the slots
# Usage: export-table.sh LIST OUTPUT_DIR
set -euo pipefail
list=$1
out=$2
mkdir -p "$out"

awk -v out="$out" -v list="$list" '
function fail(message) {
    printf "%s:%d: %s\n", list, NR, message > "/dev/stderr"
    failed = 1
    exit 1
}
# A released object keeps its offset: 8-byte alignment for objects whose
# size is a multiple of 8, 4 for the rest, so that the offsets follow from
# the list alone.
function place(size,    align) {
    align = (size % 8 == 0) ? 8 : 4
    offset = int((data_end + align - 1) / align) * align
    data_end = offset + size
    return offset
}
BEGIN {
    slots = 0; data_end = 0
    S = out "/export_table.S"; L = out "/data_block.ld"
    strip = out "/map-strip.txt"; rename = out "/map-rename.txt"
    printf "" > strip; printf "" > rename
    print "@ Generated from abi/exports.list by abi/export-table.sh." > S
    print "    .syntax unified\n    .arch armv7-a\n    .thumb" > S
    print "    .section .keel_slots, \"ax\", %progbits" > S
    print "    .globl keel.export_table\nkeel.export_table:" > S
    print "/* Generated from abi/exports.list by abi/export-table.sh. */" > L
    print "keel.data_block = .;" > L
}
/^[ \t]*(#|$)/ { next }
{
    name = $1
    if (name !~ /^[A-Za-z_][A-Za-z0-9_]*$/) fail("`" name "` is not a C name")
    if (name in seen) fail("`" name "` is listed twice (first on line " seen[name] ")")
    seen[name] = NR
    if (NF == 1 || (NF == 2 && $2 == "withdrawn")) {
        print "    .globl keel.slot." name > S
        print "    .type keel.slot." name ", %function" > S
        print "    .thumb_func" > S
        print "keel.slot." name ":" > S
        if (NF == 1) {
            print "    b.w " name > S
            print name > strip
            print "keel.slot." name " " name > rename
        } else {
            print "    b.w keel.withdrawn." name > S
            withdrawn[++nwithdrawn] = name
            print "keel.slot." name > strip
            print name > strip
        }
        slots++
    } else if ((NF == 3 || (NF == 4 && $4 == "withdrawn")) && $2 == "object" && $3 ~ /^[1-9][0-9]*$/) {
        size = $3 + 0
        at = place(size)
        if (NF == 4) {
            printf ". = keel.data_block + %d;  /* %s, withdrawn */\n", at + size, name > L
            next
        }
        len = length(name)
        sections = ""
        split(".bss .data .rodata", kinds, " ")
        for (k = 1; k <= 3; k++)
            sections = sections " " kinds[k] "." name " " kinds[k] "._ZN4keel" len name "E"
        printf ". = keel.data_block + %d;\nKEEP(*(%s))\n", at, substr(sections, 2) > L
        printf "ASSERT(. == keel.data_block + %d && %s == keel.data_block + %d, \"keel export table: the data object `%s` must be %d bytes at offset %d of the data block, as abi/exports.list says: define it as a namespace-scope object of that name and size (an object that has to grow gets a new name at the end of the list)\");\n", \
            at + size, name, at, name, size, at > L
    } else {
        fail("expected `name`, `name withdrawn` or `name object SIZE`")
    }
}
END {
    if (failed) exit 1
    print "    .size keel.export_table, . - keel.export_table" > S
    print "    .globl keel.export_slots\n    .set keel.export_slots, " slots > S
    print "    .globl keel.data_block_size\n    .set keel.data_block_size, " data_end > S
    if (nwithdrawn) {
        print "@ Withdrawn functions: their slots name them to keel.refuse_withdrawn." > S
        print "    .text" > S
        for (i = 1; i <= nwithdrawn; i++) {
            n = withdrawn[i]
            print "    .thumb_func\nkeel.withdrawn." n ":" > S
            print "    movw r0, #:lower16:keel.withdrawn_name." n > S
            print "    movt r0, #:upper16:keel.withdrawn_name." n > S
            print "    b.w keel_refuse_withdrawn" > S
        }
        print "    .section .rodata.keel_withdrawn_names, \"a\", %progbits" > S
        for (i = 1; i <= nwithdrawn; i++)
            print "keel.withdrawn_name." withdrawn[i] ":\n    .asciz \"" withdrawn[i] "\"" > S
    }
    print "    .section .note.GNU-stack, \"\", %progbits" > S
    printf ". = keel.data_block + %d;\n", data_end > L
    H = out "/export_counts.h"
    print "/* Generated from abi/exports.list by abi/export-table.sh. */" > H
    print "#define KEEL_EXPORT_SLOTS " slots > H
    print "#define KEEL_DATA_BLOCK_SIZE " data_end > H
}' "$list"
