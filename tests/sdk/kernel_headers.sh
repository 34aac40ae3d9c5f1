# The Linux kernel's headers in the SDK: reachable through keel-cc, usable
# together with keel's own headers in either order, and in agreement with
# them: every constant both define has the same value, apart from the few
# where keel deliberately offers the 64-bit or library form.
set -u
tmp=$KEEL_TEST_TMP
cc="$KEEL_SDK/bin/keel-cc"
. "$KEEL_TESTS/script_checks.sh"

strict="-Wall -Wextra -Werror"

# Headers used together by device tools, in both orders. (Some pairs can
# never meet, in keel as with other C libraries: both sides define struct
# termios, sigset_t, struct pollfd, struct flock... Their constants are
# compared below instead.)
together="sys/mount.h:linux/fs.h,linux/loop.h
sys/ioctl.h:linux/i2c-dev.h,linux/i2c.h
sys/socket.h:linux/netlink.h
sys/types.h:linux/types.h
endian.h:asm/byteorder.h
sys/syscall.h:asm/unistd.h
sys/user.h,sys/sysmacros.h,scsi/sg.h,scsi/scsi.h,sys/ioctl.h:linux/types.h,linux/fs.h,linux/hdreg.h,linux/cdrom.h,linux/major.h
sys/mount.h,sys/ioctl.h,sys/stat.h:mtd/mtd-user.h
sys/ioctl.h,sys/types.h,fcntl.h:sys/kd.h,sys/vt.h,sys/mtio.h"
lines() { echo "$1" | tr ',' '\n' | sed 's/.*/#include <&>/'; }
# Every file is a translation unit of its own, all handed to one compiler
# run; when it fails, the files are tried one by one to name the culprits.
mkdir -p "$tmp/together"
n=0
for pair in $together; do
    keel=${pair%%:*}
    kernel=${pair#*:}
    n=$((n + 1))
    { lines "$keel"; lines "$kernel"; echo 'int main(void) { return 0; }'; } >"$tmp/together/$n-keel-first.c"
    { lines "$kernel"; lines "$keel"; echo 'int main(void) { return 0; }'; } >"$tmp/together/$n-kernel-first.c"
done
if "$cc" -std=gnu17 $strict -fsyntax-only "$tmp"/together/*.c >"$tmp/together.log" 2>&1; then
    ok
else
    n=0
    for pair in $together; do
        n=$((n + 1))
        check "${pair%%:*} then ${pair#*:}" "$cc" -std=gnu17 $strict -fsyntax-only "$tmp/together/$n-keel-first.c"
        check "${pair#*:} then ${pair%%:*}" "$cc" -std=gnu17 $strict -fsyntax-only "$tmp/together/$n-kernel-first.c"
    done
fi

# keel's header, then the kernel headers that define the same constants.
pairs="termios.h:asm/termbits.h,asm/ioctls.h
sys/ioctl.h:asm/ioctls.h,asm/ioctl.h
sys/mount.h:linux/fs.h,linux/mount.h
sys/mman.h:asm/mman.h
sys/resource.h:linux/resource.h
fcntl.h:linux/fcntl.h
signal.h:asm/signal.h
errno.h:asm/errno.h
poll.h:asm/poll.h
sys/stat.h:linux/stat.h
sys/inotify.h:linux/inotify.h
sys/prctl.h:linux/prctl.h
sys/reboot.h:linux/reboot.h
sys/wait.h:linux/wait.h
sched.h:linux/sched.h
sys/syscall.h:asm/unistd.h
endian.h:asm/byteorder.h"

# The constants both sides define. keel's values come from a program built
# with keel's headers, and a program built with the kernel's compares them.
# Left out on purpose: keel's 64-bit resource limits and record locks, and
# the signal numbers a program may use (the kernel's describe its own view).
differ='^(RLIM_INFINITY|RLIM_SAVED_MAX|RLIM_SAVED_CUR|F_GETLK|F_SETLK|F_SETLKW|NSIG|SIGRTMIN|SIGRTMAX)$'
: >"$tmp/empty.c"
"$cc" -E -dM "$tmp/empty.c" | awk '{ print $2 }' | sort -u >"$tmp/predefined"
names() {  # names FILE: the upper-case constants the includes in FILE define
    "$cc" -E -dM -x c "$1" | grep -E '^#define [A-Z][A-Z0-9_]* ' |
        awk '{ print $2 }' | sort -u | comm -23 - "$tmp/predefined"
}
: >"$tmp/keel_includes"
: >"$tmp/kernel_includes"
for pair in $pairs; do
    lines "${pair%%:*}" >>"$tmp/keel_includes"
    lines "${pair#*:}" >>"$tmp/kernel_includes"
done
sort -u -o "$tmp/keel_includes" "$tmp/keel_includes"
sort -u -o "$tmp/kernel_includes" "$tmp/kernel_includes"
comm -12 <(names "$tmp/keel_includes") <(names "$tmp/kernel_includes") |
    grep -Ev "$differ" | grep -v '^_.*_H$' >"$tmp/compared"
count=$(wc -l <"$tmp/compared")
if [ "$count" -ge 300 ]; then ok; else fail "only $count constants to compare"; fi

{
    echo 'int printf(const char *, ...);'
    sort -u "$tmp/keel_includes"
    echo 'int main(void) {'
    sed 's/.*/printf("%s %lld\\n", "&", (long long)(&));/' "$tmp/compared"
    echo 'return 0; }'
} >"$tmp/keel_values.c"
{
    echo 'int printf(const char *, ...);'
    sort -u "$tmp/kernel_includes"
    echo 'int main(void) { int differ = 0;'
    echo '#define SAME(name, value) if ((long long)(name) != value##LL) { printf("%s: keel %lld, the kernel %lld\n", #name, value##LL, (long long)(name)); differ = 1; }'
    echo '#include "values.h"'
    echo 'return differ; }'
} >"$tmp/kernel_values.c"
check "keel's values" "$cc" -w -o "$tmp/keel_values" "$tmp/keel_values.c"
"$KEEL_RUN" "$tmp/keel_values" | awk '{ printf "SAME(%s, %s)\n", $1, $2 }' >"$tmp/values.h"
check "the kernel's values" "$cc" -w -I"$tmp" -o "$tmp/kernel_values" "$tmp/kernel_values.c"
check "every constant agrees" "$KEEL_RUN" "$tmp/kernel_values"

# A device tool's usual start: the request goes through keel's ioctl. The
# kernel refuses it on /dev/null (ENOTTY); qemu-user refuses requests it
# does not know before the kernel sees them (ENOSYS).
cat >"$tmp/i2c.c" <<'PROGRAM'
#include <errno.h>
#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <sys/ioctl.h>
#include <unistd.h>
int main(void) {
    int fd = open("/dev/null", O_RDWR);
    return ioctl(fd, I2C_SLAVE, 0x50) == -1 && (errno == ENOTTY || errno == ENOSYS) ? 0 : 1;
}
PROGRAM
check "a program with <linux/i2c-dev.h> builds" "$cc" $strict -o "$tmp/i2c" "$tmp/i2c.c"
check "and its request is made" "$KEEL_RUN" "$tmp/i2c"

finish
