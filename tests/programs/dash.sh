# dash 0.5.12, built unmodified on keel, runs a script suite of its own:
# each tests/programs/dash/<case>.sh against expected/<case>.out (dash's
# own output and exit status, the same on any conforming libc).
set -u
. "$KEEL_TESTS/script_checks.sh"
. "$KEEL_TESTS/programs/support/programs.sh"

build_program dash dash-0.5.12 sh -c \
    './configure --host=arm-linux-gnueabihf CC="$KEEL_CC" CC_FOR_BUILD=gcc CFLAGS=-O2 && make -j2'
dash=$program_tree/src/dash
check "dash is a keel client" grep -q ld-keel "$dash"

cases=$KEEL_TESTS/programs/dash
for script in "$cases"/*.sh; do
    name=$(basename "$script" .sh)
    dir=$KEEL_TEST_TMP/$name
    mkdir -p "$dir"
    got=$(cd "$dir" && TMPDIR=$dir "$KEEL_RUN" "$dash" "$script" 2>&1; echo "status $?")
    if [ "$got" = "$(cat "$cases/expected/$name.out")" ]; then
        ok
    else
        fail "dash $name:"
        diff <(echo "$got") "$cases/expected/$name.out" | head -20
    fi
done
finish
