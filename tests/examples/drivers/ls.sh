# examples/ls.c against the host's own ls in the C locale (byte order):
# the same names in the same order, plain, with -a and reversed; -l lines
# built from the host's stat; a directory of several hundred entries; a
# file argument, several directories, errors and option handling.
set -u
program=$1
cd "$KEEL_TEST_TMP"
export LC_ALL=C
. "$KEEL_TESTS/script_checks.sh"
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
    check "ls $opts" diff got want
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
kls -l tree >got; long_want tree >want; check "ls -l" diff got want
kls -la tree >got; long_want tree -a >want; check "ls -la" diff got want
kls --long --all --reverse tree >got; long_want tree -a -r >want; check "ls --long --all --reverse" diff got want
check "the set-user-id bit shows as s" grep -q '^-rwsr-xr-x ' got
check "the sticky bit shows as t" grep -q '^drwxrwxrwt ' got
check "a named pipe shows as p" grep -q '^prw' got
check "a link shows its target" grep -q ' link -> a$' got

# several hundred entries: more than one kernel batch, and a list that
# grows many times
mkdir big
for i in $(seq 1 400); do : >"big/file-with-a-longish-name-$i"; done
kls -a big >got; ls -1a big >want; check "a directory of 400 entries" diff got want

# a file argument lists the file itself; several paths get headings
kls tree/a >got; echo tree/a >want; check "a file argument" diff got want
kls tree/dir big/file-with-a-longish-name-7 >got
printf 'tree/dir:\ninner\n\nbig/file-with-a-longish-name-7\n' >want
check "several paths" diff got want

# the current directory by default
(cd tree && "$KEEL_RUN" "$program") >got; (cd tree && ls -1) >want; check "the current directory" diff got want

# errors and options
if kls missing >got 2>err; then fail "a missing path must fail"; else ok; fi
check "the missing path is named" grep -q '^ls: missing: No such file or directory$' err
kls --help >got; check_equal "--help succeeds" $? 0
check "--help prints the usage" grep -q '^usage: ls' got
kls --bogus tree >/dev/null 2>err; check_equal "an unknown long option gives status 2" $? 2
kls -x tree >/dev/null 2>err; check_equal "an unknown short option gives status 2" $? 2

finish
