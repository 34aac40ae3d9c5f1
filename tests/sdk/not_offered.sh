# A standard function keel lacks is named by the compiler at its call, in C
# and C++, when its header is included (abi/not-offered.list, generated
# into keel/not_offered.h); and the build's generator refuses a list that
# names a function the image exports, so a merge that adds a function
# cannot leave its refusal behind.
set -u
. "$KEEL_TESTS/script_checks.sh"
t=$KEEL_TEST_TMP
root=$KEEL_TESTS/..

# One call of each kind: a math built-in, a string built-in, a function
# declared by its prototype, one returning a function pointer.
# When keel gains one of these, take another name from abi/not-offered.list.
calls=("math.h|sin(argc)" "math.h|hypotf(2.0f, argc)" "math.h|cbrt(argc)"
    "stdio.h|ctermid(argv[0])" "signal.h|sigset(argc, 0)" "unistd.h|gethostid()"
    "stdlib.h|a64l(argv[0])" "time.h|getdate(argv[0])")
for call in "${calls[@]}"; do
    header=${call%%|*} expression=${call#*|}
    name=${expression%%(*}
    printf '#include <%s>\nint main(int argc, char **argv) { (void)argv; return (int)(long)%s; }\n' \
        "$header" "$expression" >"$t/call.c"
    cp "$t/call.c" "$t/call.cpp"
    for compiler in keel-cc keel-c++; do
        source=$t/call.c
        [ $compiler = keel-c++ ] && source=$t/call.cpp
        "$KEEL_SDK/bin/$compiler" -O2 -c -o "$t/call.o" "$source" >"$t/out" 2>&1
        first=$(grep -m1 'error' "$t/out")
        case "$first" in
            *"keel does not provide $name "*) ok ;;
            *) fail "$compiler: the first error for $name is: $first" ;;
        esac
    done
done

# Every listed name is declared, with its error, by the header the list gives.
while IFS=$'\t' read -r header name _; do
    case "$header" in ''|'#'*) continue ;; esac
    printf '#include <%s>\nvoid *use_%s(void) { return (void *)&%s; }\n' "$header" "$name" "$name"
done <"$root/abi/not-offered.list" >"$t/all.c"
check "every listed name is declared by its header" "$KEEL_SDK/bin/keel-cc" -Wall -Werror -c -o "$t/all.o" "$t/all.c"
check "the headers compile together in C++" "$KEEL_SDK/bin/keel-c++" -Wall -Werror -x c++ -fpermissive -c -o "$t/all.o" "$t/all.c"

# The generator refuses a name that is both listed and exported.
cp "$root/abi/not-offered.list" "$t/list"
printf 'string.h\tstrlen\n' >>"$t/list"
refuses "a listed name the image exports stops the build" \
    "\`strlen\` is exported by the image .* and listed as not offered: delete its line" \
    "$root/abi/not-offered.sh" "$t/list" "$root/abi/exports.list" "$t/not_offered.h"
check "the list as it is passes" "$root/abi/not-offered.sh" "$root/abi/not-offered.list" \
    "$root/abi/exports.list" "$t/not_offered.h"
finish
