# examples/ls.c against the host's own ls in the C locale (byte order):
# the same names in the same order, plain, with -a and reversed; -l lines
# built from the host's stat; a directory of several hundred entries; a
# file argument, several directories, errors and option handling.
set -u
program=$1
cd "$KEEL_TEST_TMP"
export LC_ALL=C
passed=0
failed=0
ok() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL: $*"; }
same() {  # what, got-file, want-file
    if cmp -s "$2" "$3"; then ok; else fail "$1"; diff "$2" "$3" | head -20; fi
}
kls() { "$KEEL_RUN" "$program" "$@"; }

mkdir tree
printf 'hello' >tree/a
: >tree/B
printf 'secret\n' >tree/.hidden
mkdir tree/dir tree/dir/inner
printf '%s' "$(head -c 3000 /dev/zero | tr '\0' x)" >tree/setuid
ln -s a tree/link
mkfifo tree/pipe
chmod 0600 tree/B
chmod 4755 tree/setuid
chmod 1777 tree/dir
touch tree/_under tree/Zed tree/zed tree/0digit

# plain listings: names and order as the host's ls gives them
for opts in "" "-a" "-r" "-ar" "--all" "--reverse --all"; do
    kls $opts tree >got
    ls -1 $opts tree >want
    same "ls $opts" got want
done

# -l: mode bits, link count, size and link target from the host's stat
long_want() {  # the directory, then ls options for the order
    local dir=$1; shift
    ls -1 "$@" "$dir" | while IFS= read -r name; do
        set -- $(stat -c '%A %h %s' "$dir/$name")
        line=$(printf '%s %3u %10s %s' "$1" "$2" "$3" "$name")
        [ -L "$dir/$name" ] && line="$line -> $(readlink "$dir/$name")"
        printf '%s\n' "$line"
    done
}
kls -l tree >got; long_want tree >want; same "ls -l" got want
kls -la tree >got; long_want tree -a >want; same "ls -la" got want
kls --long --all --reverse tree >got; long_want tree -a -r >want; same "ls --long --all --reverse" got want
grep -q '^-rwsr-xr-x ' got && ok || fail "the set-user-id bit shows as s"
grep -q '^drwxrwxrwt ' got && ok || fail "the sticky bit shows as t"
grep -q '^prw' got && ok || fail "a named pipe shows as p"
grep -q ' link -> a$' got && ok || fail "a link shows its target"

# several hundred entries: more than one kernel batch, and a list that
# grows many times
mkdir big
for i in $(seq 1 400); do : >"big/file-with-a-longish-name-$i"; done
kls -a big >got; ls -1a big >want; same "a directory of 400 entries" got want

# a file argument lists the file itself; several paths get headings
kls tree/a >got; echo tree/a >want; same "a file argument" got want
kls tree/dir big/file-with-a-longish-name-7 >got
printf 'tree/dir:\ninner\n\nbig/file-with-a-longish-name-7\n' >want
same "several paths" got want

# the current directory by default
(cd tree && "$KEEL_RUN" "$program") >got; (cd tree && ls -1) >want; same "the current directory" got want

# errors and options
if kls missing >got 2>err; then fail "a missing path must fail"; else ok; fi
grep -q '^ls: missing: No such file or directory$' err && ok || fail "the missing path is named"
kls --help >got && ok || fail "--help succeeds"
grep -q '^usage: ls' got && ok || fail "--help prints the usage"
kls --bogus tree >/dev/null 2>err; [ $? -eq 2 ] && ok || fail "an unknown long option gives status 2"
kls -x tree >/dev/null 2>err; [ $? -eq 2 ] && ok || fail "an unknown short option gives status 2"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
