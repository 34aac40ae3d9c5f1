# sash 3.8, the stand-alone shell, built unmodified on keel (without its
# chattr/lsattr commands, which need e2fsprogs' headers: HAVE_LINUX_ATTR=0
# on the make line; its Makefile runs a plain "strip", so the cross strip
# stands first on PATH under that name), does file work with its built-in
# commands; its gzip and gunzip run on the zlib inside the image.
set -u
. "$KEEL_TESTS/script_checks.sh"
. "$KEEL_TESTS/programs/support/programs.sh"

mkdir -p "$KEEL_TEST_TMP/cross-tools"
ln -s "$(command -v "${KEEL_CROSS_PREFIX}strip")" "$KEEL_TEST_TMP/cross-tools/strip"
PATH=$KEEL_TEST_TMP/cross-tools:$PATH build_program sash sash-3.8 make CC="$KEEL_CC" HAVE_LINUX_ATTR=0
sash=$program_tree/sash
run() { "$KEEL_RUN" "$sash" -c "$1"; }
cd "$KEEL_TEST_TMP"
printf 'line one\nline two\n' >a.txt
printf 'x\n' >c.txt

expect_output "-echo" "hello world
status 0" run "-echo hello   world"
check "-mkdir" run "-mkdir d"
check "-mkdir made it" test -d d
check "-cp" run "-cp a.txt d/b.txt"
check "-cp copied every byte" cmp a.txt d/b.txt
expect_output "-cmp of equal files" "Files are identical
status 0" run "-cmp a.txt d/b.txt"
expect_output "-cmp of different files" "Files are different sizes
status 0" run "-cmp a.txt c.txt"
expect_output "-grep" "a.txt: line two
d/b.txt: line two
status 0" run "-grep two a.txt d/b.txt"
check "-ls" sh -c '"$0" "$1" -c "-ls d" | grep -qx b.txt' "$KEEL_RUN" "$sash"
expect_output "-sum" "00070 c.txt
status 0" run "-sum c.txt"
check "-chmod" run "-chmod 600 c.txt"
check_equal "-chmod set the mode" "$(stat -c %a c.txt)" 600
refuses "-cat of a missing file" "No such file or directory" run "-cat nosuch"

# gzip and gunzip through the image's zlib, checked by the host's gzip.
check "-gzip" run "-gzip a.txt"
check "-gzip replaced the file" test -f a.txt.gz -a ! -f a.txt
check_equal "host gzip reads sash's file" "$(gzip -dc a.txt.gz)" "$(printf 'line one\nline two')"
printf 'from the host\n' | gzip -c >host.gz
check "-gunzip of the host's file" run "-gunzip host.gz"
check_equal "-gunzip restored it" "$(cat host)" "from the host"

# Commands read from standard input, and exit with a status.
expect_output "commands from standard input" "one
two
status 3" sh -c 'printf -- "-echo one\n-echo two\nexit 3\n" | "$0" "$1"' "$KEEL_RUN" "$sash"
expect_output "-find" "./c.txt
status 0" run "-find . -name *.txt"
finish
