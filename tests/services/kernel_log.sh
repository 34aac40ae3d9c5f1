# kernel_log.sh PROGRAM: runs the kernel-log test twice under qemu-arm, each
# time with a -L prefix of its own that holds the keel image at its
# interpreter path and a stand-in for /dev/kmsg (qemu-user sends absolute
# paths to the prefix when the file exists there):
#   device    dev/kmsg is an empty regular file the records land in
#   fallback  dev/kmsg is a directory, so opening it for writing fails and
#             the records go to descriptor 2
# The machine's own /dev/kmsg is never opened.
set -euo pipefail
program=$1

case "$(uname -m)" in
    arm*)
        # No qemu, so no prefix to stand the device in: skip rather than
        # write into the machine's log.
        echo "kernel_log: needs qemu-arm's -L prefix; not run on an ARM host"
        exit 0 ;;
esac

interpreter=$(find "$KEEL_SDK/sysroot" -name 'ld-keel-*.so.1' | head -n 1)
status=0
for mode in device fallback; do
    root="$KEEL_TEST_TMP/$mode-root"
    mkdir -p "$root/dev" "$root/$(dirname "${interpreter#"$KEEL_SDK/sysroot/"}")"
    cp "$interpreter" "$root/${interpreter#"$KEEL_SDK/sysroot/"}"
    if [ "$mode" = device ]; then
        : > "$root/dev/kmsg"
    else
        mkdir "$root/dev/kmsg"
    fi
    echo "== $mode"
    qemu-arm -L "$root" "$program" "$mode" || status=1
done
exit $status
