#!/usr/bin/env bash
# Turns abi/not-offered.list into keel/not_offered.h: for each header, a
# block of declarations with KEEL_NOT_OFFERED(name), read when that
# header has been included (its include guard KEEL_<HEADER>_H is defined).
# Stops when a name is also in abi/exports.list: a function keel offers
# must never carry the error, and a merge that adds one must not leave it.
# Usage: not-offered.sh NOT_OFFERED_LIST EXPORTS_LIST OUTPUT_HEADER
set -euo pipefail
list=$1 exports=$2 output=$3
mkdir -p "$(dirname "$output")"

awk -F'\t' -v list="$list" -v exports="$exports" '
FNR == NR {
    if ($0 !~ /^[ \t]*(#|$)/ && $0 !~ /withdrawn[ \t]*$/) { split($0, f, " "); offered[f[1]] = 1 }
    next
}
/^[ \t]*(#|$)/ { next }
{
    header = $1; name = $2
    if (NF < 2 || NF > 3 || name !~ /^[A-Za-z_][A-Za-z0-9_]*$/) {
        printf "%s:%d: expected header<TAB>name[<TAB>declaration]\n", list, FNR > "/dev/stderr"
        bad = 1; next
    }
    if (name in offered) {
        printf "%s:%d: `%s` is exported by the image (%s) and listed as not offered: delete its line from %s\n", \
            list, FNR, name, exports, list > "/dev/stderr"
        bad = 1; next
    }
    if (name in seen) {
        printf "%s:%d: `%s` is listed twice\n", list, FNR, name > "/dev/stderr"
        bad = 1; next
    }
    seen[name] = 1
    if (!(header in lines)) order[++headers] = header
    declaration = NF == 3 ? $3 : "__typeof__(__builtin_" name ") " name
    lines[header] = lines[header] declaration " KEEL_NOT_OFFERED(" name ");\n"
}
END {
    if (bad) exit 1
    print "/* Generated from abi/not-offered.list by abi/not-offered.sh: the standard"
    print "   functions keel does not offer, declared so that a call names them. */"
    print "#include <keel/defs.h>"
    for (i = 1; i <= headers; i++) {
        guard = "KEEL_" toupper(order[i]); gsub(/[\/.]/, "_", guard)
        # A header marks its end, so that a header it includes on the way
        # (time.h from stdio.h) does not declare its functions before the
        # types they take.
        printf "\n#if defined(%s_COMPLETE) && !defined(KEEL_NOT_OFFERED_%s)\n", guard, substr(guard, 6)
        printf "#define KEEL_NOT_OFFERED_%s\nKEEL_BEGIN_DECLS\n%sKEEL_END_DECLS\n#endif\n", substr(guard, 6), lines[order[i]]
    }
}' "$exports" "$list" >"$output.work"
mv "$output.work" "$output"
