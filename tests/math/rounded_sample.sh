# rounded_sample.sh PROGRAM: the host build of the rounded math functions'
# portable source computes a sample (host/math_sample.cpp, compiled here
# with the build machine's C++ compiler); the image must give the same
# bits for every call.
set -u
. "$KEEL_TESTS/script_checks.sh"
t=$KEEL_TEST_TMP
root=$KEEL_TESTS/..
check "the host sample builds" c++ -std=c++20 -O1 -DKEEL_HOST -I"$root" -idirafter "$root/include" \
    -o "$t/math_sample" "$root/host/math_sample.cpp" "$root/math/exponential.cpp" \
    "$root/math/logarithm.cpp" "$root/math/power.cpp" "$root/math/hyperbolic.cpp" "$root/math/exact_math.cpp" "$root/format/float_parsing.cpp" \
    "$root/string/char_class.cpp"
check "the host computes the sample" sh -c '"$1" 2000 >"$2"' - "$t/math_sample" "$t/sample"
check "the image gives the same bits" sh -c '"$1" "$2" <"$3" >"$4"' - "$KEEL_RUN" "$1" "$t/sample" "$t/out"
grep -v ' passed, ' "$t/out" | head -20
finish
