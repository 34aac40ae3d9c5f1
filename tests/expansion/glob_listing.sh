# glob_listing.sh PROGRAM: glob on a generated tree, keel against the host
# C library. The same client source is built with the host's compiler; both
# builds answer the same cases (hand-picked patterns and generated ones,
# under each flag the two libraries share) and must print the same lines.
# The expected answers are the host's, made here at test time.
set -euo pipefail
program=$1
. "$KEEL_TESTS/script_checks.sh"

host_cc=$(command -v cc || command -v gcc || true)
if [ -z "$host_cc" ]; then
    echo "no host C compiler: the comparison needs one"
    exit 1
fi
host_program=$KEEL_TEST_TMP/glob_listing_host
"$host_cc" -O1 -o "$host_program" "$KEEL_TESTS/expansion/glob_listing.c"

# The tree: the same generated names in every directory of a few levels,
# plus dot files, links (to a directory, to a file, dangling), an empty
# directory and names with the pattern characters in them.
tree=$KEEL_TEST_TMP/tree
RANDOM=30
names=(a b c ab ba abc a-b B A1 .hidden .a x.c y.c z.h)
make_level() {  # make_level DIRECTORY DEPTH
    local dir=$1 depth=$2 name
    mkdir -p "$dir"
    for name in "${names[@]}"; do
        if [ $((RANDOM % 3)) -eq 0 ] && [ "$depth" -gt 0 ]; then
            make_level "$dir/$name" $((depth - 1))
        elif [ $((RANDOM % 4)) -ne 0 ]; then
            : >"$dir/$name"
        fi
    done
}
make_level "$tree" 3
mkdir -p "$tree/empty" "$tree/d/e/f"
: >"$tree/d/e/f/deep.c"
: >"$tree/star*" ; : >"$tree/brack[" ; : >"$tree/q?" ; : >"$tree/back\\slash"
ln -s d "$tree/link_to_dir"
ln -s x.c "$tree/link_to_file" 2>/dev/null || true
ln -s nowhere "$tree/dangling"

# The cases: hand-picked patterns, then generated ones.
cases=$KEEL_TEST_TMP/cases
picked=(
    '*' '*/*' '*/*/*' '*/*/*/*' '.*' '*.c' '?' '??' '[ab]' '[!ab]*' '[a-c]*' '[[:upper:]]*'
    'a*/' '*/' '*/*/' 'd/e/f/*.c' 'd/*/*/deep.c' '*/e' 'link_to_dir/*' 'link_to_dir/e/' 'dang*'
    'dangling' 'nowhere' 'a' 'ab' 'd//e' 'd/./e' 'd/../a*' '/' '' 'star\*' 'star*' 'brack['
    'brack[*' 'q\?' 'q?' 'back\\slash' 'back\slash' '[' ']' '*[' '[]]' '[!]]*' 'empty/*'
    'empty/' '{a,b}' '{b,a}*' '{a,{b,c}}' '{x,y}' '{a' 'a}' '\{a,b}' '{}' '{a}' '*/{a,b}'
    'd/{e,x}/f' '~' '~/a*' '~/nothing' 'x.c/' 'link_to_file/'
)
for pattern in "${picked[@]}"; do
    for flags in 0 2 8 10 40 80 400 800 1000 2000 412 1012; do
        printf '%s %s\n' "$flags" "$pattern"
    done
done >"$cases"
parts=('*' '?' 'a' 'b' 'c' '.' '[ab]' '[!a]' '*c' 'a*' '/' '/' '\a' '{a,b}' '[a-c]' 'x' '.*')
for ((i = 0; i < 600; i++)); do
    pattern=
    for ((j = 0; j < 1 + RANDOM % 5; j++)); do pattern+=${parts[RANDOM % ${#parts[@]}]}; done
    # Absolute patterns would read the machine's root, which qemu-user
    # shows the client differently.
    while [[ $pattern == /* ]]; do pattern=${pattern#/}; done
    flags=$(printf '%x' $(( (RANDOM % 2) * 2 | (RANDOM % 2) * 0x10 | (RANDOM % 2) * 0x80 | (RANDOM % 2) * 0x400 )))
    printf '%s %s\n' "$flags" "$pattern"
done >>"$cases"

export HOME=$tree/d
expected=$KEEL_TEST_TMP/expected
actual=$KEEL_TEST_TMP/actual
"$host_program" "$tree" "$cases" >"$expected"
"$KEEL_RUN" "$program" "$tree" "$cases" >"$actual"

# Where glibc departs from POSIX and musl, keel keeps to them, and those
# lines are checked on their own instead:
# - a pattern ending in '/' whose last component names a file that is not
#   a directory (x.c/): glibc answers with the file, its slash dropped;
#   keel finds no match (or, under GLOB_NOCHECK or GLOB_NOMAGIC, returns
#   the pattern itself);
# - GLOB_MARK on a name that already ends in '/' (*/, /): glibc appends a
#   second slash; keel leaves it single;
# - GLOB_ONLYDIR: glibc takes it as a hint and may return files (for a
#   last component without wildcards); keel returns directories only, so
#   its names must be those of the host's that are directories;
# - GLOB_PERIOD on a last component followed by '/': glibc lets '*' match
#   "." and ".." there in a subdirectory (*/*/) but not at the top (*/);
#   keel lets the wildcard of a last component match them in both;
# - GLOB_NOCHECK with no match for a pattern ending in '/': glibc returns
#   the pattern without its slash, keel returns it as it is, as POSIX says
#   (the host's line is mended to that before the comparison).
departure='^[0-9a-f]* (x\.c|link_to_file)/ -> '
while IFS= read -r line; do
    [[ $line =~ $departure ]] || continue
    flags=$((0x${line%% *}))
    pattern=${line#* }
    pattern=${pattern%% -> *}
    if [[ $line == *" -> 3 0:" ]] || { [ $((flags & 0x810)) -ne 0 ] && [[ $line == *" -> 0 1: [$pattern]" ]]; }; then
        ok
    else
        fail "keel: $line"
    fi
done <"$actual"
names_of() { sed -E 's/^.* -> [0-9]+ [0-9]+://; s/^ \[//; s/\]$//; s/\] \[/\n/g' <<<"$1"; }
only_directories='^2000 '
while IFS= read -r line && IFS= read -r host_line <&3; do
    [[ $line =~ $only_directories ]] || continue
    while IFS= read -r name; do
        [ -z "$name" ] && continue
        if [ -d "$tree/$name" ] && grep -qxF -- "$name" <(names_of "$host_line"); then ok; else fail "GLOB_ONLYDIR gave $name: $line"; fi
    done < <(names_of "$line")
done <"$actual" 3<"$expected"
period_slash='^[0-9a-f]*[89a-f][0-9a-f] [^ ]*/ -> '
keep() { grep -Ev "$departure|$only_directories|$period_slash" "$1" | sed -E '/^[0-9a-f]*[2367abef] /s#//\]#/]#g'; }
while IFS= read -r line; do
    flags=$((0x${line%% *}))
    pattern=${line#* }
    pattern=${pattern%% -> *}
    if [ $((flags & 0x10)) -ne 0 ] && [[ $line == *"/ -> 0 1: [${pattern%/}]" ]]; then
        line="${line% -> *} -> 0 1: [$pattern]"
    fi
    printf '%s\n' "$line"
done <"$expected" >"$expected.mended"
keep "$expected.mended" >"$expected.kept"
keep "$actual" >"$actual.kept"
check_equal "case count" "$(wc -l <"$actual.kept")" "$(wc -l <"$expected.kept")"
if diff "$expected.kept" "$actual.kept" >"$KEEL_TEST_TMP/differences"; then
    ok
else
    fail "keel and the host differ (< host, > keel):"
    cut -c1-300 "$KEEL_TEST_TMP/differences" | head -40
fi
echo "$(wc -l <"$cases") cases"
finish
