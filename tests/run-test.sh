#!/usr/bin/env bash
# run-test.sh PROGRAM [--strace EXPECTATIONS] [--driver SCRIPT]
# (PROGRAM "-" with a driver: a script test with no client of its own)
#
# Runs one test client under keel-run, in a PID namespace of its own where
# the machine allows it, so that a wrong process id can never signal
# anything outside the test.
#   --driver SCRIPT   run "bash SCRIPT PROGRAM" instead (for tests that need
#                     fixtures, pipes or arguments); it finds keel-run as
#                     $KEEL_RUN.
#   --strace FILE     also record qemu's system-call trace and match it
#                     against FILE (see strace-match.sh).
set -euo pipefail

program=$1
shift
expectations=
driver=
while [ $# -gt 0 ]; do
    case "$1" in
        --strace) expectations=$2; shift 2 ;;
        --driver) driver=$2; shift 2 ;;
        *) echo "run-test.sh: unknown option $1" >&2; exit 2 ;;
    esac
done

: "${KEEL_SDK:?KEEL_SDK must name the SDK directory}"
here=$(cd "$(dirname "$0")" && pwd)
export KEEL_RUN="$KEEL_SDK/bin/keel-run"

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
export KEEL_TEST_TMP="$workdir"
if [ -n "$expectations" ]; then
    export KEEL_STRACE="$workdir/trace"
fi

if [ -n "$driver" ]; then
    command=(bash "$driver" "$program")
else
    command=("$KEEL_RUN" "$program")
fi

# The client must not be PID 1 of the namespace: the kernel does not
# deliver default-action signals to a namespace's init from inside it.
run_once() {
    rm -f "$workdir/trace"
    if unshare --pid --fork --kill-child true 2>/dev/null; then
        unshare --pid --fork --kill-child bash -c '"$@"; exit $?' run "${command[@]}"
    else
        "${command[@]}"
    fi
}

# qemu writes the trace of a parent and its forked children into one file
# in pieces, so a line of one process can be cut by lines of another. A
# trace that does not match is therefore taken again (twice at most): a
# real fault fails every run, an unlucky interleaving does not.
for attempt in 1 2 3; do
    status=0
    run_once || status=$?
    if [ $status -ne 0 ]; then
        echo "run-test.sh: $(basename "$program") exited with status $status" >&2
        exit $status
    fi
    [ -n "$expectations" ] || exit 0
    if bash "$here/strace-match.sh" "$KEEL_STRACE" "$expectations" > "$workdir/match"; then
        [ $attempt -eq 1 ] || echo "run-test.sh: the trace matched on run $attempt"
        exit 0
    fi
    if [ $attempt -lt 3 ] && grep -q "fork\|clone\|vfork" "$KEEL_STRACE"; then
        echo "run-test.sh: trace of run $attempt did not match; running again"
        continue
    fi
    cat "$workdir/match"
    exit 1
done
