#!/usr/bin/env bash
# Stops the build when the image's public interface drifted from
# abi/exports.list or from a released link map:
#   check-exports.sh names PUBLIC LIST     every public symbol of the image
#                                          (an ELF symbol file) is listed,
#                                          with its kind and size
#   check-exports.sh release MAP BASE LIST RELEASE...
#                                          every name of each released map
#                                          (abi/release-*.map) keeps its
#                                          offset and size in MAP, unless
#                                          LIST marks it withdrawn
# KEEL_CROSS_PREFIX names the binutils to use.
set -euo pipefail
readelf="${KEEL_CROSS_PREFIX:-}readelf"
mode=$1
shift

# "name kind size value" for every global function and object of an ELF file.
symbols() {
    "$readelf" -sW "$1" | awk '$5 == "GLOBAL" && ($4 == "FUNC" || $4 == "OBJECT") {
        print $8, ($4 == "FUNC" ? "function" : "object"), $3, $2 }'
}

case "$mode" in
names)
    public=$1 list=$2
    symbols "$public" | awk -v list="$list" '
        FNR == NR {
            if ($0 ~ /^[ \t]*(#|$)/) next
            kind[$1] = ($2 == "object") ? "object" : "function"
            size[$1] = $3
            next
        }
        $1 ~ /^keel\./ { next }
        !($1 in kind) {
            line = ($2 == "object") ? $1 " object " $3 : $1
            printf "keel export table: `%s` is exported but not in %s: add the line `%s` at the end of %s\n", $1, list, line, list
            bad = 1; next
        }
        kind[$1] != $2 {
            printf "keel export table: `%s` is a %s in the image but a %s in %s: a released name never changes kind; give the new one another name at the end of the list\n", $1, $2, kind[$1], list
            bad = 1; next
        }
        $2 == "object" && size[$1] != $3 {
            printf "keel export table: the object `%s` is %d bytes in the image but %d in %s: a released object never changes size; give the larger form a new name at the end of the list\n", $1, $3, size[$1], list
            bad = 1
        }
        END { exit bad }' "$list" - >&2
    ;;
release)
    map=$1 base=$2 list=$3
    shift 3
    for release in "$@"; do
        withdrawn=$(awk '$NF == "withdrawn" { print $1 }' "$list" | tr '\n' ' ')
        symbols "$map" | awk -v base="$base" -v release="$release" -v withdrawn=" $withdrawn" '
            function hex(s,    n, i, c) {
                n = 0; s = tolower(s); sub(/^0x/, "", s)
                for (i = 1; i <= length(s); i++) {
                    c = index("0123456789abcdef", substr(s, i, 1)) - 1
                    n = n * 16 + c
                }
                return n
            }
            FNR == NR {
                if ($0 ~ /^[ \t]*(#|$)/) next
                offset[$4] = $1; size[$4] = $2; kind[$4] = $3; order[++n] = $4
                next
            }
            { now_offset[$1] = sprintf("%x", hex($4) - hex(base)); now_size[$1] = $3 }
            END {
                for (i = 1; i <= n; i++) {
                    name = order[i]
                    if (index(withdrawn, " " name " ")) continue
                    if (!(name in now_offset)) {
                        printf "keel export table: `%s` of %s is gone from the link map: a released name keeps its line in abi/exports.list (mark a withdrawn function `%s withdrawn`)\n", name, release, name
                        bad = 1
                    } else if (now_offset[name] != offset[name]) {
                        printf "keel export table: `%s` moved from base + 0x%s (%s) to base + 0x%s: abi/exports.list lost or reordered lines; restore it from git and add new names only at its end\n", name, offset[name], release, now_offset[name]
                        bad = 1
                    } else if (kind[name] == "object" && now_size[name] != size[name]) {
                        printf "keel export table: the object `%s` is %d bytes, but %d in %s: a released object never changes size\n", name, now_size[name], size[name], release
                        bad = 1
                    }
                }
                exit bad
            }' "$release" - >&2
    done
    ;;
*)
    echo "usage: $0 names PUBLIC LIST | release MAP BASE LIST RELEASE..." >&2
    exit 2
    ;;
esac
