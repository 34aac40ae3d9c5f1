# examples/mounts.c on tables this driver writes itself, against the same
# tables laid out by awk: comments and empty lines skipped, fields split at
# runs of blanks and tabs, missing options and numbers, a blank-only line
# and a two-field line passed over, a last line without a newline, -t, and
# the machine's own /proc/mounts by default.
set -u
program=$1
cd "$KEEL_TEST_TMP"
. "$KEEL_TESTS/script_checks.sh"
mounts() { "$KEEL_RUN" "$program" "$@"; }

# The expected output: entries are lines whose first byte is neither '#'
# nor a newline and that hold at least three fields.
layout() {  # table [type]
    awk -v want="${2-}" '
        /^#/ || /^$/ { next }
        NF < 3 { next }
        want != "" && $3 != want { next }
        {
            n++; f1[n] = $1; f2[n] = $2; f3[n] = $3; f4[n] = $4
            f5[n] = NF >= 5 ? $5 + 0 : 0; f6[n] = NF >= 6 ? $6 + 0 : 0
            if (length($1) > w1) w1 = length($1); if (length($2) > w2) w2 = length($2)
            if (length($3) > w3) w3 = length($3); if (length($4) > w4) w4 = length($4)
        }
        END {
            if (w1 < 6) w1 = 6; if (w2 < 11) w2 = 11; if (w3 < 4) w3 = 4; if (w4 < 7) w4 = 7
            fmt = "%-" w1 "s  %-" w2 "s  %-" w3 "s  %-" w4 "s  "
            printf fmt "dump pass\n", "device", "mount point", "type", "options"
            for (i = 1; i <= n; i++) printf fmt "%4d %4d\n", f1[i], f2[i], f3[i], f4[i], f5[i], f6[i]
            printf "%d %s\n", n, n == 1 ? "entry" : "entries"
        }' "$1"
}

{
    printf '# /etc/fstab written by the test\n'
    printf '\n'
    printf '/dev/sda1 / ext4 rw,relatime 0 1\n'
    printf 'proc\t\t/proc   proc\n'
    printf '   /dev/sda2\t/home  ext4 defaults,noatime   1  2  extra fields here\n'
    printf 'tmpfs /tmp tmpfs mode=1777\n'
    printf '   \t  \n'
    printf 'only two\n'
    printf '/dev/mapper/a-very-long-volume-name /srv/data/archive xfs ro 0 0\n'
    printf '/dev/sdb1 /mnt/usb vfat uid=1000,gid=1000 0 -3'
} >fstab

mounts fstab >got; layout fstab >want; check "the whole table" diff got want
mounts -t ext4 fstab >got; layout fstab ext4 >want; check "-t ext4" diff got want
mounts -t nfs fstab >got; layout fstab nfs >want; check "-t with no match" diff got want
check "no entries counted as 0" grep -q '^0 entries$' got

# a table made only of comments
printf '# nothing\n#\n\n' >empty-table
mounts empty-table >got; layout empty-table >want; check "comments only" diff got want

# a large table: many entries, each copied before the next line is read
awk 'BEGIN { for (i = 0; i < 500; i++) printf "dev%d /mnt/point%d type%d opt%d %d %d\n", i, i, i % 7, i, i % 3, i % 5 }' >large
mounts large >got; layout large >want; check "500 entries" diff got want

# /proc/mounts by default: the same number of entries the host sees
n=$(awk 'NF >= 3' /proc/mounts | wc -l)
last=$(mounts | tail -n 1)
check_equal "/proc/mounts" "$last" "$n entries"

# errors
if mounts missing-table >/dev/null 2>err; then fail "a missing table must fail"; else ok; fi
check "the missing table is named" grep -q '^mounts: missing-table: No such file or directory$' err
mounts -x fstab >/dev/null 2>&1; check_equal "an unknown option gives status 2" $? 2

finish
