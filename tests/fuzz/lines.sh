# lines.sh PROGRAM: replays the committed corpus, then a fixed series of
# pseudo-random inputs (replay.h).
set -euo pipefail
. "$KEEL_TESTS/script_checks.sh"
check "the corpus" "$KEEL_RUN" "$1" "$KEEL_TESTS/fuzz/corpus/lines"
check "random inputs" "$KEEL_RUN" "$1"
finish
