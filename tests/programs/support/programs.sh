# Shared by the real-program tests: fetches a program's Debian source
# (scripts/fetch-programs.sh), builds it with the SDK into
# build/programs/<name>, and keeps that build until the SDK changes.
#   . "$KEEL_TESTS/programs/support/programs.sh"
#   build_program NAME FOLDER COMMAND...   (COMMAND runs in the build tree)
# sets $program_tree. A build that fails prints the end of its log and
# ends the test as a failure.

root=$(cd "$KEEL_TESTS/.." && pwd)
build_root=$(cd "$KEEL_SDK/.." && pwd)
deps=$build_root/deps
export KEEL_CC="$KEEL_SDK/bin/keel-cc"

build_program() {
    local name=$1 folder=$2
    shift 2
    mkdir -p "$deps" "$build_root/programs"
    # Tests run in parallel and share one apt cache: one fetch at a time.
    if ! flock "$deps/.fetch-programs.lock" "$root/scripts/fetch-programs.sh" "$deps" "$name" \
            >"$KEEL_TEST_TMP/fetch.log" 2>&1; then
        fail "$name: fetching its source failed"
        cat "$KEEL_TEST_TMP/fetch.log"
        finish
    fi
    program_tree=$build_root/programs/$name
    # A build belongs to one SDK: the headers and the link map it used.
    local identity
    identity=$(cat "$KEEL_SDK/lib/keel.map" "$KEEL_SDK/include.stamp" \
                   "$KEEL_SDK/share/keel/toolchain.cmake" | cksum)
    if [ -f "$program_tree/.keel-built" ] && [ "$(cat "$program_tree/.keel-built")" = "$identity" ]; then
        return 0
    fi
    rm -rf "$program_tree"
    cp -a "$deps/programs/$folder" "$program_tree"
    if (cd "$program_tree" && "$@") >"$program_tree/keel-build.log" 2>&1; then
        echo "$identity" >"$program_tree/.keel-built"
        ok
    else
        fail "$name does not build with keel (log: $program_tree/keel-build.log):"
        grep -E 'error|undefined reference|No such file' "$program_tree/keel-build.log" | sort -u | head -40
        tail -n 5 "$program_tree/keel-build.log"
        finish
    fi
}

# expect_output WHAT EXPECTED COMMAND...: COMMAND's standard output and
# error together, and its status, are exactly EXPECTED.
expect_output() {
    local what=$1 expected=$2
    shift 2
    local got
    got=$("$@" 2>&1; echo "status $?")
    check_equal "$what" "$got" "$expected"
}
