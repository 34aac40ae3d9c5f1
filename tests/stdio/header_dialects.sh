# stdio.h in every dialect a client may pick: strict C from C89 on and C++
# from C++98 on, optimised or not. The inline fread, fwrite and ftell and
# the exported functions behind their addresses must agree.
set -u
tmp=$KEEL_TEST_TMP
. "$KEEL_TESTS/script_checks.sh"

# Plain C89, so that it is C++ as well.
cat > "$tmp/client.c" <<'CLIENT'
#include <stdio.h>

int main(int argc, char **argv) {
    static const char text[] = "0123456789abcdef";
    size_t (*read_fn)(void *, size_t, size_t, FILE *) = fread;
    size_t (*write_fn)(const void *, size_t, size_t, FILE *) = fwrite;
    off_t (*tell_fn)(FILE *) = ftell;
    char back[17];
    FILE *f;
    if (argc < 2 || (f = fopen(argv[1], "w+")) == NULL) return 10;
    if (fwrite(text, 4, 2, f) != 2 || ftell(f) != 8) return 11;
    if (write_fn(text + 8, 4, 2, f) != 2 || tell_fn(f) != 16) return 12;
    rewind(f);
    if (fread(back, 3, 2, f) != 2 || ftell(f) != 6) return 13;
    if (read_fn(back + 6, 3, 4, f) != 3 || tell_fn(f) != 16) return 14;
    back[16] = 0;
    if (fclose(f) != 0) return 15;
    return fputs(back, stdout) == 16 ? 0 : 16;
}
CLIENT
cp "$tmp/client.c" "$tmp/client.cpp"

strict="-pedantic-errors -Wall -Wextra -Werror"
for std in c89 c99 c11 gnu17; do
    for opt in -O0 -O2; do
        out="$tmp/c-$std$opt"
        check "C $std $opt builds" "$KEEL_SDK/bin/keel-cc" -std=$std $opt $strict \
            -o "$out" "$tmp/client.c"
        check "C $std $opt runs" test "$("$KEEL_RUN" "$out" "$tmp/file")" = 0123456789abcdef
    done
done
for std in c++98 c++11 c++17 c++20; do
    for opt in -O0 -O2; do
        out="$tmp/cxx-$std$opt"
        check "C++ $std $opt builds" "$KEEL_SDK/bin/keel-c++" -std=$std $opt $strict \
            -o "$out" "$tmp/client.cpp"
        check "C++ $std $opt runs" test "$("$KEEL_RUN" "$out" "$tmp/file")" = 0123456789abcdef
    done
done

finish
