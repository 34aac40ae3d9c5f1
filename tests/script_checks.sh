# Pass/fail counting for the shell tests. A script sources it with
#   . "$KEEL_TESTS/script_checks.sh"
# counts with the functions below and ends with `finish`, which prints the
# closing "N passed, N failed" line and exits non-zero if anything failed.
# Each failure prints one line starting "FAIL: ", followed by what the
# failing command printed where there is one.
#
#   check WHAT COMMAND...          COMMAND succeeds
#   check_equal WHAT ACTUAL EXPECTED
#                                  the two strings are the same
#   refuses WHAT PATTERN COMMAND...
#                                  COMMAND fails and its output (standard
#                                  output and error together) matches the
#                                  grep pattern PATTERN
#   ok / fail MESSAGE              count a pass or a failure by hand
#
# check and refuses run COMMAND in the script's own shell (so it may be a
# shell function), with its input untouched and its output kept in a
# scratch file under $KEEL_TEST_TMP.

passed=0
failed=0
script_checks_log="${KEEL_TEST_TMP:?KEEL_TEST_TMP must name a scratch directory}/.script_checks.log"

ok() {
    passed=$((passed + 1))
}

fail() {  # fail MESSAGE...
    failed=$((failed + 1))
    echo "FAIL: $*"
}

check() {  # check WHAT COMMAND...
    local what=$1
    shift
    if "$@" >"$script_checks_log" 2>&1; then
        ok
    else
        fail "$what"
        cat "$script_checks_log"
    fi
}

check_equal() {  # check_equal WHAT ACTUAL EXPECTED
    if [ "$2" = "$3" ]; then
        ok
    else
        fail "$1: got [$2], want [$3]"
    fi
}

refuses() {  # refuses WHAT PATTERN COMMAND...
    local what=$1 pattern=$2
    shift 2
    if "$@" >"$script_checks_log" 2>&1; then
        fail "$what (succeeded)"
        cat "$script_checks_log"
    elif grep -q -e "$pattern" "$script_checks_log"; then
        ok
    else
        fail "$what (no \"$pattern\" in:)"
        cat "$script_checks_log"
    fi
}

finish() {
    echo "$passed passed, $failed failed"
    if [ "$failed" -ne 0 ]; then
        exit 1
    fi
    exit 0
}

# keel_headers: the headers of keel's own in the SDK (one per line, relative
# to its include/), leaving out the Linux kernel headers installed beside
# them (linux/, asm/, ...), which are the kernel's and not keel's to check.
keel_headers() {
    (cd "${KEEL_SDK:?}/include" && find . -name '*.h' | sed 's|^\./||' |
        grep -Ev '^(linux|asm|asm-generic|drm|misc|mtd|rdma|sound|video|xen)/' | sort)
}
