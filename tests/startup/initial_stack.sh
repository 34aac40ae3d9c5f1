set -eu
exec env -i KEEL_PROBE=42 OTHER=x "$KEEL_RUN" "$1" one "" "three words"
