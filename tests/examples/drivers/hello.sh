# examples/hello.c greets the name it is given and describes its process.
set -u
program=$1
passed=0
failed=0
check() { if [ "$2" = "$3" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $1: got [$2], want [$3]"; fi; }

out=$("$KEEL_RUN" "$program" keel)
check "greeting" "$(sed -n 1p <<<"$out")" "hello, keel"
check "one argument" "$(sed -n 2p <<<"$out" | sed -E 's/^pid [0-9]+, //')" "1 argument, page size $(getconf PAGESIZE)"
out=$("$KEEL_RUN" "$program")
check "default name" "$(sed -n 1p <<<"$out")" "hello, world"
check "no arguments" "$(sed -n 2p <<<"$out" | sed -E 's/^pid [0-9]+, //')" "0 arguments, page size $(getconf PAGESIZE)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
