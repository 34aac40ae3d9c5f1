# Leaving main by return, exit and _exit: handler order, arguments, status.
set -u
program=$1
fail=0

expect() {  # expect WAY STATUS OUTPUT
    local out status
    out=$("$KEEL_RUN" "$program" "$1")
    status=$?
    if [ "$status" -ne "$2" ]; then
        echo "FAIL $1: exit status $status, expected $2"; fail=1
    fi
    if [ "$out" != "$3" ]; then
        echo "FAIL $1: output was:"; echo "$out"; echo "expected:"; echo "$3"; fail=1
    fi
}

handlers() {  # the handlers' lines for status $1, newest registration first
    printf 'main done\nregisters_more\non_exit b status %s\ntwice\ntwice\non_exit a status %s\nfirst' "$1" "$1"
}

expect return 3 "$(handlers 3)"
expect exit 4 "$(handlers 4)"
expect _exit 5 "main done"
# A handler that calls exit: the rest run once with the new status.
expect nested 6 "$(printf 'main done\nexits_again\n'; handlers 6 | tail -n +2)"

[ $fail -eq 0 ] && echo "4 passed, 0 failed" || { echo "exit handler checks failed"; exit 1; }
