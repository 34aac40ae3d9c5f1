#!/usr/bin/env bash
# strace-match.sh TRACE EXPECTATIONS
#
# Matches qemu-arm's system-call trace against an expectations file, one
# extended regular expression per line:
#   PATTERN     the next trace line matching PATTERN must come after the
#               line that matched the previous PATTERN (order matters)
#   !PATTERN    no line of the whole trace matches PATTERN
#   # ...       comment; blank lines are ignored
set -euo pipefail

trace=$1
expectations=$2
failed=0
position=0
total=$(wc -l < "$trace")

while IFS= read -r pattern || [ -n "$pattern" ]; do
    case "$pattern" in
        ''|'#'*) continue ;;
        '!'*)
            if grep -E -n -- "${pattern#!}" "$trace" >/dev/null; then
                echo "strace: forbidden call seen: ${pattern#!}"
                grep -E -n -- "${pattern#!}" "$trace" | head -n 3
                failed=1
            fi
            ;;
        *)
            found=$(tail -n +"$((position + 1))" "$trace" | grep -E -n -m 1 -- "$pattern" | cut -d: -f1 || true)
            if [ -z "$found" ]; then
                echo "strace: no call matching '$pattern' after trace line $position of $total"
                failed=1
            else
                position=$((position + found))
            fi
            ;;
    esac
done < "$expectations"

if [ $failed -ne 0 ]; then
    echo "--- trace ($trace) ---"
    head -n 200 "$trace"
    exit 1
fi
