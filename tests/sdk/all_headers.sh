# Every header of keel's own that the SDK installs compiles on its own and
# together with all the others, in strict C from C89 on and C++ from C++98
# on: a client may pick any dialect and include any header first. The
# Linux headers beside them are the kernel's (tests/sdk/kernel_headers.sh).
set -u
tmp=$KEEL_TEST_TMP
. "$KEEL_TESTS/script_checks.sh"

strict="-pedantic-errors -Wall -Wextra -Werror -fsyntax-only"
headers=$(keel_headers)
[ -n "$headers" ] || { echo "no headers found in $KEEL_SDK/include"; exit 1; }

for h in $headers; do
    printf '#include <%s>\nint main(void) { return 0; }\n' "$h" > "$tmp/one.c"
    cp "$tmp/one.c" "$tmp/one.cpp"
    check "<$h> alone in C89" "$KEEL_SDK/bin/keel-cc" -std=c89 $strict "$tmp/one.c"
    check "<$h> alone in C++98" "$KEEL_SDK/bin/keel-c++" -std=c++98 $strict "$tmp/one.cpp"
done

for h in $headers; do printf '#include <%s>\n' "$h"; done > "$tmp/all.c"
printf 'int main(void) { return 0; }\n' >> "$tmp/all.c"
cp "$tmp/all.c" "$tmp/all.cpp"
for std in c89 c99 c11 gnu17; do
    check "all headers in $std" "$KEEL_SDK/bin/keel-cc" -std=$std $strict "$tmp/all.c"
done
for std in c++98 c++11 c++20; do
    check "all headers in $std" "$KEEL_SDK/bin/keel-c++" -std=$std $strict "$tmp/all.cpp"
done

finish
