# Every public header compiles on its own in every dialect a client may
# pick: strict C from C89 on and C++ from C++98 on, warnings as errors.
set -u
cc="$KEEL_SDK/bin/keel-cc"
cxx="$KEEL_SDK/bin/keel-c++"
passed=0
failed=0
cd "$KEEL_SDK/include"
headers=$(find . -name '*.h' | sed 's|^\./||' | sort)
for header in $headers; do
    printf '#include <%s>\nint keel_header_probe;\n' "$header" > "$KEEL_TEST_TMP/probe.c"
    cp "$KEEL_TEST_TMP/probe.c" "$KEEL_TEST_TMP/probe.cpp"
    for dialect in c89 c99 c11 gnu17; do
        if "$cc" -std=$dialect -pedantic-errors -Wall -Wextra -Werror -fsyntax-only "$KEEL_TEST_TMP/probe.c" 2>"$KEEL_TEST_TMP/err"; then
            passed=$((passed + 1))
        else
            failed=$((failed + 1)); echo "FAIL: $header as $dialect"; head -5 "$KEEL_TEST_TMP/err"
        fi
    done
    for dialect in c++98 c++11 c++17 c++20; do
        if "$cxx" -std=$dialect -pedantic-errors -Wall -Wextra -Werror -fsyntax-only "$KEEL_TEST_TMP/probe.cpp" 2>"$KEEL_TEST_TMP/err"; then
            passed=$((passed + 1))
        else
            failed=$((failed + 1)); echo "FAIL: $header as $dialect"; head -5 "$KEEL_TEST_TMP/err"
        fi
    done
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
