#!/bin/sh
# host-runtime.sh [--dry-run] SDK_DIR: lets this machine run keel programs
# like native ones (make host-runtime; run as root). It changes the host:
#  1. installs the image at its interpreter path (the path the SDK's
#     sysroot holds it under, /lib/ld-keel-armhf.so.1 by default), where
#     the kernel, or qemu-arm started by the kernel, finds it without -L or
#     QEMU_LD_PREFIX, so env -i and programs started by other ARM programs
#     work too;
#  2. on a machine that is not ARM, installs Debian's qemu-user-binfmt if
#     its handler file is missing, mounts binfmt_misc if needed and
#     registers the qemu-arm handler, so that the kernel hands every ARM
#     executable to qemu-arm.
# --dry-run prints the commands instead of running them.
set -eu

run=
if [ "${1:-}" = --dry-run ]; then
    run=echo
    shift
fi
sdk=${1:?usage: host-runtime.sh [--dry-run] SDK_DIR}

image=$(cd "$sdk/sysroot" && find . -type f | head -n 1)
[ -n "$image" ] || { echo "host-runtime: no image in $sdk/sysroot; run make first" >&2; exit 1; }
interpreter=${image#.}
if [ -z "$run" ] && [ "$(id -u)" -ne 0 ]; then
    echo "host-runtime: run as root (it installs $interpreter and registers a binfmt handler)" >&2
    exit 1
fi

$run install -D -m 0755 "$sdk/sysroot$interpreter" "$interpreter"

case $(uname -m) in
    arm*) echo "host-runtime: ARM machine, the kernel runs keel programs itself"; exit 0 ;;
esac

handler=/usr/lib/binfmt.d/qemu-arm.conf
binfmt=/proc/sys/fs/binfmt_misc
if [ ! -f "$handler" ]; then
    $run apt-get -o DPkg::Lock::Timeout=600 install -y qemu-user-binfmt
fi
if [ ! -f "$binfmt/register" ]; then
    $run mount -t binfmt_misc binfmt_misc "$binfmt"
fi
if [ -e "$binfmt/qemu-arm" ]; then
    $run sh -c "echo 1 >$binfmt/qemu-arm"
else
    # The handler file holds the registration line in the kernel's format.
    $run sh -c "grep -v '^#' $handler >$binfmt/register"
fi
[ -n "$run" ] || echo "host-runtime: $interpreter installed, qemu-arm registered for ARM executables"
