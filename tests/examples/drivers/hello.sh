# examples/hello.c greets the name it is given and describes its process.
set -u
program=$1
. "$KEEL_TESTS/script_checks.sh"

out=$("$KEEL_RUN" "$program" keel)
check_equal "greeting" "$(sed -n 1p <<<"$out")" "hello, keel"
check_equal "one argument" "$(sed -n 2p <<<"$out" | sed -E 's/^pid [0-9]+, //')" "1 argument, page size $(getconf PAGESIZE)"
out=$("$KEEL_RUN" "$program")
check_equal "default name" "$(sed -n 1p <<<"$out")" "hello, world"
check_equal "no arguments" "$(sed -n 2p <<<"$out" | sed -E 's/^pid [0-9]+, //')" "0 arguments, page size $(getconf PAGESIZE)"

finish
