#!/usr/bin/env bash
# Makes the link map clients are linked against from the image, and stops
# when the image drifted from the export list or from a released map.
# Usage: make-map.sh IMAGE LIST GENERATED_DIR BASE_ADDRESS OUTPUT_MAP [RELEASE_MAP...]
# GENERATED_DIR is where abi/export-table.sh wrote its files; KEEL_CROSS_PREFIX
# names the binutils.
set -euo pipefail
image=$1 list=$2 generated=$3 base=$4 map=$5
shift 5
objcopy="${KEEL_CROSS_PREFIX:-}objcopy"
here=$(dirname "$0")
work="$map.work"
trap 'rm -f "$work".*' EXIT

# Only the public names: zlib's hidden helpers become local first, so that
# the second pass drops them with keel's C++ and internal names.
"$objcopy" --extract-symbol --localize-hidden "$image" "$work.all"
"$objcopy" --discard-all --wildcard --strip-symbol='_Z*' --strip-symbol='keel_sys_*' \
    --strip-symbol=dispatch_system_call --strip-symbol=runtime_start \
    --strip-symbol=system_call_stubs --strip-symbol=keel_refuse_withdrawn \
    --strip-symbol=keel.export_table --strip-symbol=keel.data_block \
    --strip-symbol=keel.export_slots --strip-symbol=keel.data_block_size \
    "$work.all" "$work.public"
# Every public name must be on the list...
"$here/check-exports.sh" names "$work.public" "$list"
# ...and a function's public name is its slot in the export table.
"$objcopy" --strip-symbols="$generated/map-strip.txt" "$work.public" "$work.slots"
"$objcopy" --redefine-syms="$generated/map-rename.txt" "$work.slots" "$work.map"
# Released names keep their places.
"$here/check-exports.sh" release "$work.map" "$base" "$list" "$@"
mv "$work.map" "$map"
