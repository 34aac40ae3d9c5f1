/* The kernel-log writer, run by kernel_log.sh under qemu-arm with a -L
   prefix whose dev/kmsg stands in for the kernel's device:
     kernel_log device    dev/kmsg is a regular file: the records are read
                          back from it byte for byte
     kernel_log fallback  dev/kmsg is a directory, so it cannot be opened
                          for writing: the records go to descriptor 2
   Both modes check first that "/dev/kmsg" really is the stand-in, so the
   machine's own log is never written. */
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

#include "check.h"

static char pid_text[16];

static int lowest_free_descriptor(void) {
    int fd = open("/dev/null", O_RDONLY);
    close(fd);
    return fd;
}

/* Everything in the file at path, at most size - 1 bytes, terminated. */
static int read_file(const char *path, char *buf, int size) {
    int fd = open(path, O_RDONLY);
    int n = 0;
    if (fd < 0) return -1;
    for (;;) {
        int got = (int)read(fd, buf + n, (size_t)(size - 1 - n));
        if (got <= 0) break;
        n += got;
    }
    close(fd);
    buf[n] = 0;
    return n;
}

/* Descriptor 2 into a scratch file while the writer runs. */
static char capture_path[256];
static int saved_stderr = -1;

static void capture_begin(void) {
    int fd = open(capture_path, O_RDWR | O_CREAT | O_TRUNC, 0600);
    saved_stderr = dup(2);
    dup2(fd, 2);
    close(fd);
}

static int capture_end(char *buf, int size) {
    fflush(stderr);
    dup2(saved_stderr, 2);
    close(saved_stderr);
    return read_file(capture_path, buf, size);
}

static void reset_log(void) { close(open("/dev/kmsg", O_WRONLY | O_TRUNC)); }

static char got[8192];
static char want[8192];

static void expect_bytes(const char *actual, int n, const char *expected) {
    CHECK_INT(n, (int)strlen(expected));
    CHECK_STR(actual, expected);
}

/* The rows both modes share: what one message becomes. "@" in the
   expected text stands for the process id. */
static const struct record_row {
    const char *name;
    int open;           /* call openlog first */
    const char *ident;
    int option;
    int priority;
    const char *message;
    const char *expected;
} record_rows[] = {
    {"identity and pid", 1, "daemon1", LOG_PID, 3, "started", "<3>daemon1[@]: started\n"},
    {"identity only", 1, "daemon1", 0, 3, "started", "<3>daemon1: started\n"},
    {"no openlog", 0, NULL, 0, 3, "started", "<3>started\n"},
    {"facility bits ignored", 1, "d", LOG_DAEMON, 0x1e, "x", "<6>d: x\n"},
    {"local7 debug", 1, "d", 0, LOG_LOCAL7 | LOG_DEBUG, "x", "<7>d: x\n"},
    {"negative priority", 1, "d", 0, -1, "x", "<7>d: x\n"},
    {"emergency", 1, "d", 0, LOG_EMERG, "x", "<0>d: x\n"},
    {"empty identity with pid", 1, "", LOG_PID, 4, "m", "<4>[@]: m\n"},
    {"null identity", 1, NULL, 0, 5, "m", "<5>m\n"},
    {"null identity with pid", 1, NULL, LOG_PID, 5, "m", "<5>[@]: m\n"},
    {"message ending in newline", 1, "n", 0, 3, "done\n", "<3>n: done\n"},
    {"inner newline", 1, "n", 0, 3, "a\nb", "<3>n: a\nb\n"},
    {"empty message", 0, NULL, 0, 2, "", "<2>\n"},
    {"only a newline", 0, NULL, 0, 2, "\n", "<2>\n"},
    {"other option bits ignored", 1, "o", LOG_CONS | LOG_NDELAY | LOG_NOWAIT | LOG_ODELAY, 1, "m",
     "<1>o: m\n"},
    {"identity of 40 characters keeps 31", 1, "abcdefghijklmnopqrstuvwxyz0123456789ABCD", LOG_PID, 3,
     "m", "<3>abcdefghijklmnopqrstuvwxyz01234[@]: m\n"},
    {"identity of 31 characters", 1, "abcdefghijklmnopqrstuvwxyz01234", 0, 3, "m",
     "<3>abcdefghijklmnopqrstuvwxyz01234: m\n"},
};

static void expand(char *out, const char *pattern) {
    while (*pattern) {
        if (*pattern == '@') {
            strcpy(out, pid_text);
            out += strlen(pid_text);
            pattern++;
        } else {
            *out++ = *pattern++;
        }
    }
    *out = 0;
}

/* A message of n bytes of a repeating alphabet. */
static char long_message[2101];
static void fill_message(int n) {
    for (int i = 0; i < n; i++) long_message[i] = (char)('a' + (i & 15));
    long_message[n] = 0;
}

/* The longest record: what the kernel's /dev/kmsg takes in one write. */
enum { RECORD_MAX = 992 };

/* What a record of header + long_message becomes when cut to RECORD_MAX. */
static void cut_record(char *out, const char *head) {
    int n = (int)strlen(head);
    memcpy(out, head, (size_t)n);
    int room = RECORD_MAX - 1 - n;
    memcpy(out + n, long_message, (size_t)room);
    out[RECORD_MAX - 1] = '\n';
    out[RECORD_MAX] = 0;
}

/* Records written to descriptor (device mode: the file /dev/kmsg; fallback:
   descriptor 2), collected after the writer is closed again. */
static int device_mode;

static void collect_begin(void) {
    closelog();
    if (device_mode)
        reset_log();
    else
        capture_begin();
}

static int collect_end(void) {
    closelog();
    if (device_mode) return read_file("/dev/kmsg", got, sizeof got);
    return capture_end(got, sizeof got);
}

static void log_through_vsyslog(int priority, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    vsyslog(priority, format, ap);
    va_end(ap);
}

static void record_table(void) {
    for (unsigned r = 0; r < sizeof record_rows / sizeof record_rows[0]; r++) {
        const struct record_row *row = &record_rows[r];
        check_case(row->name);
        collect_begin();
        if (row->open) openlog(row->ident, row->option, LOG_USER);
        syslog(row->priority, "%s", row->message);
        int n = collect_end();
        expand(want, row->expected);
        expect_bytes(got, n, want);
    }

    check_case("formatted arguments");
    collect_begin();
    openlog("fmt", 0, 0);
    syslog(LOG_WARNING, "n=%d s=%s x=%#x %%", -42, "str", 255u);
    expect_bytes(got, collect_end(), "<4>fmt: n=-42 s=str x=0xff %\n");

    check_case("several records, one write each, in order");
    collect_begin();
    openlog("multi", 0, 0);
    syslog(1, "one");
    syslog(2, "two\n");
    syslog(3, "three");
    expect_bytes(got, collect_end(), "<1>multi: one\n<2>multi: two\n<3>multi: three\n");

    check_case("vsyslog through a wrapper");
    collect_begin();
    openlog("v", LOG_PID, 0);
    log_through_vsyslog(6, "%s-%d", "v", 9);
    expand(want, "<6>v[@]: v-9\n");
    expect_bytes(got, collect_end(), want);
}

static void long_messages(void) {
    static const struct {
        const char *name;
        const char *ident;
        int option;
        int length;
        const char *head; /* "@" is the pid */
    } rows[] = {
        {"2000 bytes, no identity", NULL, 0, 2000, "<3>"},
        {"2000 bytes with a 31-character identity and pid", "abcdefghijklmnopqrstuvwxyz01234",
         LOG_PID, 2000, "<3>abcdefghijklmnopqrstuvwxyz01234[@]: "},
        {"988 bytes fill the record exactly", NULL, 0, RECORD_MAX - 4, "<3>"},
        {"989 bytes: one too many for its newline", NULL, 0, RECORD_MAX - 3, "<3>"},
    };
    char head[128];
    for (unsigned r = 0; r < sizeof rows / sizeof rows[0]; r++) {
        check_case(rows[r].name);
        fill_message(rows[r].length);
        collect_begin();
        if (rows[r].ident) openlog(rows[r].ident, rows[r].option, 0);
        syslog(3, "%s", long_message);
        int n = collect_end();
        expand(head, rows[r].head);
        if ((int)strlen(head) + rows[r].length < RECORD_MAX) {
            snprintf(want, sizeof want, "%s%s\n", head, long_message);
        } else {
            cut_record(want, head);
        }
        CHECK_INT(n, (int)strlen(want));
        CHECK_MEM(got, want, strlen(want) + 1);
    }

    /* A message too long for an int still goes out as a cut record, its
       priority prefix intact. */
    check_case("message longer than INT_MAX");
    collect_begin();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-overflow"
    syslog(3, "%2147483647s%2147483647s", "", "");
#pragma GCC diagnostic pop
    int n = collect_end();
    memset(want, ' ', RECORD_MAX - 1);
    memcpy(want, "<3>", 3);
    want[RECORD_MAX - 1] = '\n';
    want[RECORD_MAX] = 0;
    CHECK_INT(n, RECORD_MAX);
    CHECK_MEM(got, want, RECORD_MAX + 1);
}

/* The status of "/dev/kmsg" through a descriptor: qemu-user hands
   statx's path to the host without its -L prefix, while open keeps it.
   Opening for reading with O_NONBLOCK reads nothing. */
static int stat_kmsg(struct stat *st) {
    int fd = open("/dev/kmsg", O_RDONLY | O_NONBLOCK);
    if (fd < 0) return -1;
    int result = fstat(fd, st);
    close(fd);
    return result;
}

/* Device mode only: the descriptor's life and flags. */
static void descriptor_handling(void) {
    struct stat device, held;
    stat_kmsg(&device);

    check_case("openlog opens one close-on-exec descriptor of the device");
    closelog();
    int low = lowest_free_descriptor();
    openlog("first", 0, 0);
    CHECK_INT(lowest_free_descriptor(), low + 1);
    CHECK_INT(fcntl(low, F_GETFD), FD_CLOEXEC);
    CHECK_INT(fstat(low, &held), 0);
    CHECK(held.st_ino == device.st_ino && held.st_dev == device.st_dev);
    CHECK_INT(fcntl(low, F_GETFL) & O_ACCMODE, O_WRONLY);

    check_case("a second openlog keeps the descriptor, takes the new identity");
    openlog("second", LOG_PID, 0);
    CHECK_INT(lowest_free_descriptor(), low + 1);
    reset_log();
    /* The writer's descriptor has moved on: start it over in the file. */
    lseek(low, 0, SEEK_SET);
    syslog(3, "m");
    read_file("/dev/kmsg", got, sizeof got);
    expand(want, "<3>second[@]: m\n");
    CHECK_STR(got, want);

    check_case("closelog closes it; a second closelog is harmless");
    closelog();
    errno = 0;
    CHECK_INT(fcntl(low, F_GETFD), -1);
    CHECK_INT(errno, EBADF);
    closelog();
    CHECK_INT(lowest_free_descriptor(), low);

    check_case("syslog without openlog opens the device itself");
    reset_log();
    syslog(3, "implicit");
    CHECK_INT(lowest_free_descriptor(), low + 1);
    CHECK_INT(fcntl(low, F_GETFD), FD_CLOEXEC);
    closelog();
    read_file("/dev/kmsg", got, sizeof got);
    CHECK_STR(got, "<3>implicit\n");

    check_case("after closelog the reopened device has no identity");
    reset_log();
    openlog("before", LOG_PID | LOG_PERROR, 0);
    closelog();
    reset_log();
    capture_begin();
    syslog(3, "after");
    int n = capture_end(want, sizeof want);
    CHECK_INT(n, 0); /* LOG_PERROR went with the identity */
    closelog();
    read_file("/dev/kmsg", got, sizeof got);
    CHECK_STR(got, "<3>after\n");

    check_case("LOG_PERROR: the record to the device, the copy to stderr");
    reset_log();
    openlog("pe", LOG_PERROR | LOG_PID, 0);
    capture_begin();
    syslog(2, "boom %d", 7);
    static char copy[4096];
    n = capture_end(copy, sizeof copy);
    closelog();
    read_file("/dev/kmsg", got, sizeof got);
    expand(want, "<2>pe[@]: boom 7\n");
    CHECK_STR(got, want);
    expand(want, "pe[@]: boom 7\n");
    CHECK_INT(n, (int)strlen(want));
    CHECK_STR(copy, want);

    check_case("LOG_PERROR copy of a cut record");
    reset_log();
    openlog("pe", LOG_PERROR, 0);
    fill_message(2000);
    capture_begin();
    syslog(2, "%s", long_message);
    n = capture_end(copy, sizeof copy);
    closelog();
    CHECK_INT(read_file("/dev/kmsg", got, sizeof got), RECORD_MAX);
    CHECK_INT(n, RECORD_MAX - 3);
    CHECK_MEM(copy, got + 3, RECORD_MAX - 3);
}

/* Fallback mode only: nothing stays open, the caller's openlog still
   counts. */
static void fallback_handling(void) {
    check_case("no descriptor is left open when the device fails");
    int low = lowest_free_descriptor();
    openlog("fb", LOG_PID, 0);
    CHECK_INT(lowest_free_descriptor(), low);
    capture_begin();
    syslog(5, "hello");
    int n = capture_end(got, sizeof got);
    CHECK_INT(lowest_free_descriptor(), low);
    expand(want, "<5>fb[@]: hello\n");
    expect_bytes(got, n, want);

    check_case("LOG_PERROR on the fallback: record, then the copy");
    openlog("fb", LOG_PERROR, 0);
    capture_begin();
    syslog(3, "both");
    n = capture_end(got, sizeof got);
    expect_bytes(got, n, "<3>fb: both\nfb: both\n");

    check_case("the identity stays for every message while the device fails");
    capture_begin();
    syslog(4, "again");
    syslog(4, "and again\n");
    n = capture_end(got, sizeof got);
    expect_bytes(got, n, "<4>fb: again\nfb: again\n<4>fb: and again\nfb: and again\n");
    CHECK_INT(lowest_free_descriptor(), low);

    check_case("after closelog a message has no identity again");
    closelog();
    capture_begin();
    syslog(4, "plain");
    n = capture_end(got, sizeof got);
    expect_bytes(got, n, "<4>plain\n");
}

int main(int argc, char **argv) {
    snprintf(pid_text, sizeof pid_text, "%u", (unsigned)getpid());
    device_mode = argc > 1 && strcmp(argv[1], "device") == 0;
    if (argc < 2 || (!device_mode && strcmp(argv[1], "fallback") != 0)) {
        check_put("usage: kernel_log device|fallback\n");
        return 2;
    }
    check_temp_path(capture_path, sizeof capture_path, device_mode ? "stderr-device" : "stderr-fallback");

    /* Never touch the machine's own log: "/dev/kmsg" must be the
       stand-in the driver made under the -L prefix. */
    struct stat st;
    int is_stand_in = stat_kmsg(&st) == 0 && (device_mode ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode));
    CHECK(is_stand_in);
    if (!is_stand_in) return check_done();

    if (device_mode) {
        check_case("the very first message, without openlog");
        syslog(3, "started");
        int n = collect_end();
        expect_bytes(got, n, "<3>started\n");
        descriptor_handling();
    } else {
        check_case("the very first message, without openlog, on descriptor 2");
        capture_begin();
        syslog(3, "started");
        expect_bytes(got, capture_end(got, sizeof got), "<3>started\n");
        fallback_handling();
    }
    record_table();
    long_messages();
    return check_done();
}
