# keel-run hands the client exactly the environment it was given, shell
# variables that shells treat specially included, and gets there through a
# link to it as well; host-runtime.sh's dry run names what it would change.
set -u
program=$1
. "$KEEL_TESTS/script_checks.sh"
root=$(cd "$KEEL_TESTS/.." && pwd)

expected='PS1=keel$ 
PS2=more> 
PS4=+trace 
SHELLOPTS=braceexpand:hashall:xtrace
BASHOPTS=extglob
IFS=:
ENV=/nonexistent
BASH_ENV=/nonexistent
CDPATH=/
PATH=/nowhere
X=1'
# env -i with just these: any variable keel-run adds, drops or changes shows
# (env may hand them on in another order).
mapfile -t variables <<<"$expected"
got=$(env -i "${variables[@]}" "$KEEL_RUN" "$program" | sort)
check_equal "the environment passes through untouched" "$got" "$(sort <<<"$expected")"
got=$(env -i "$KEEL_RUN" "$program")
check_equal "an empty environment stays empty" "$got" ""

ln -s "$KEEL_RUN" "$KEEL_TEST_TMP/linked-keel-run"
got=$(env -i X=2 "$KEEL_TEST_TMP/linked-keel-run" "$program")
check_equal "through a link to keel-run" "$got" "X=2"

plan=$("$root/scripts/host-runtime.sh" --dry-run "$KEEL_SDK")
interpreter=$(cd "$KEEL_SDK/sysroot" && find . -type f | sed 's/^\.//')
check "host-runtime installs the image at the interpreter path" \
    grep -qx "install -D -m 0755 $KEEL_SDK/sysroot$interpreter $interpreter" <<<"$plan"
case $(uname -m) in
    arm*) ;;
    *) check "and registers qemu-arm from Debian's handler file" \
           grep -q "qemu-arm.conf >/proc/sys/fs/binfmt_misc/register\|echo 1 >/proc/sys/fs/binfmt_misc/qemu-arm" <<<"$plan" ;;
esac

finish
