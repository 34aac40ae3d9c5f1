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

# One file per header, all of them handed to one compiler run per
# dialect (each file is still a translation unit of its own); when a run
# fails, the headers are tried one by one to name the culprits.
mkdir -p "$tmp/one"
n=0
for h in $headers; do
    n=$((n + 1))
    printf '#include <%s>\nint main(void) { return 0; }\n' "$h" > "$tmp/one/$n.c"
    cp "$tmp/one/$n.c" "$tmp/one/$n.cpp"
done
alone() {  # alone DRIVER STD EXTENSION
    if "$KEEL_SDK/bin/$1" -std=$2 $strict "$tmp"/one/*.$3 >"$tmp/alone.log" 2>&1; then
        ok
        return
    fi
    n=0
    for h in $headers; do
        n=$((n + 1))
        check "<$h> alone in $2" "$KEEL_SDK/bin/$1" -std=$2 $strict "$tmp/one/$n.$3"
    done
}
alone keel-cc c89 c
alone keel-c++ c++98 cpp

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
