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
status=0
if unshare --pid --fork --kill-child true 2>/dev/null; then
    unshare --pid --fork --kill-child bash -c '"$@"; exit $?' run "${command[@]}" || status=$?
else
    "${command[@]}" || status=$?
fi

if [ $status -ne 0 ]; then
    echo "run-test.sh: $(basename "$program" ) exited with status $status" >&2
    exit $status
fi

if [ -n "$expectations" ]; then
    bash "$here/strace-match.sh" "$KEEL_STRACE" "$expectations"
fi
