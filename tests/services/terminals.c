/* isatty and the pseudo-terminal calls; a child on the slave side of a
   pseudo-terminal shows a terminal stream's line buffering. */
#include <errno.h>
#include <fcntl.h>
#include <keel/extras.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

/* "/dev/pts/" and the number the kernel gives for this master. */
static const char *expected_name(int master) {
    static char name[32] = "/dev/pts/";
    unsigned n = 0;
    if (ioctl(master, TIOCGPTN, &n) != 0) return "?";
    char digits[12];
    int k = 0;
    do digits[k++] = (char)('0' + n % 10), n /= 10; while (n);
    int at = 9;
    while (k) name[at++] = digits[--k];
    name[at] = 0;
    return name;
}

static void isatty_on_other_things(void) {
    int p[2];
    pipe(p);
    int file = open(fixture_file("plain", "x", 1), O_RDONLY);
    int closed = dup(file);
    close(closed);
    const struct {
        const char *what;
        int fd;
    } cases[] = {{"pipe", p[0]}, {"file", file}, {"closed", closed}, {"negative", -1}};
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].what);
        errno = 1234;
        CHECK_INT(isatty(cases[i].fd), 0);
        CHECK_INT(errno, 1234);
    }
    close(p[0]);
    close(p[1]);
    close(file);
}

static void master_and_slave(void) {
    check_case("posix_openpt, unlockpt, ptsname");
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    CHECK(master >= 0);
    CHECK_INT(unlockpt(master), 0);
    char *name = ptsname(master);
    CHECK(name != NULL);
    if (name == NULL) return;
    CHECK_STR(name, expected_name(master));
    int slave = open(name, O_RDWR | O_NOCTTY);
    CHECK(slave >= 0);

    /* Not this process's controlling terminal, so the kernel refuses it
       the foreground group: still a terminal, on both sides. */
    check_case("isatty on a terminal that is not the controlling one");
    errno = 1234;
    CHECK_INT(isatty(slave), 1);
    CHECK_INT(isatty(master), 1);
    CHECK_INT(errno, 1234);
    close(slave);

    check_case("ptsname's buffer is reused");
    int other = getpt();
    CHECK(other >= 0);
    CHECK_INT(unlockpt(other), 0);
    char *second = ptsname(other);
    CHECK_PTR(second, name);
    CHECK_STR(name, expected_name(other));

    check_case("ptsname on a non-master");
    int file = open(fixture_path("plain"), O_RDONLY);
    errno = 0;
    CHECK_PTR(ptsname(file), NULL);
    CHECK_INT(errno, ENOTTY);
    close(file);
    close(other);
    close(master);

    check_case("a locked slave cannot be opened");
    master = getpt();
    name = ptsname(master);
    errno = 0;
    CHECK_INT(open(name, O_RDWR | O_NOCTTY), -1);
    CHECK_INT(errno, EIO);
    close(master);
}

static const char *slave_name;

/* The child: a session of its own with the slave as its controlling
   terminal on 0, 1 and 2. Reports through its exit status. */
static int on_the_terminal(void) {
    if (setsid() < 0) return 10;
    int t = open(slave_name, O_RDWR);
    if (t < 0) return 11;
    for (int fd = 0; fd < 3; fd++)
        if (dup2(t, fd) != fd) return 12;
    close(t);
    errno = 77;
    if (isatty(0) != 1 || isatty(1) != 1 || isatty(2) != 1) return 13;
    if (errno != 77) return 14;

    FILE *term = fdopen(1, "w");
    if (term == NULL) return 15;
    if (term->flags != (STREAM_LINE_BUFFERED | STREAM_UNSEEKABLE)) return 16;
    FILE *plain = fopen(fixture_path("plain"), "r");
    if (plain == NULL || plain->flags != 0) return 17;

    /* "abc\n" leaves at once; "def" waits behind the marker until the
       flush. */
    if (fputs("abc\ndef", term) != 7) return 18;
    if (term->count != 3) return 19;
    if (write(1, "|", 1) != 1) return 20;
    if (fflush(term) != 0) return 21;
    /* A terminal has no offset, however many bytes went through. */
    errno = 0;
    if (ftell(term) != -1 || errno != ESPIPE) return 22;
    return 0;
}

static void terminal_stream_in_a_child(void) {
    check_case("a stream on a terminal");
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    CHECK(master >= 0);
    CHECK_INT(unlockpt(master), 0);
    slave_name = ptsname(master);
    CHECK_INT(fixture_in_child(on_the_terminal), 0);

    /* Everything the child wrote, without the carriage returns the
       terminal may add to newlines. */
    char got[64];
    int n = 0;
    char c;
    fcntl(master, F_SETFL, O_NONBLOCK);
    while (n < (int)sizeof got - 1 && read(master, &c, 1) == 1)
        if (c != '\r') got[n++] = c;
    got[n] = 0;
    CHECK_STR(got, "abc\n|def");
    close(master);
}

/* The child: reads its own terminal, where an end-of-file character is
   followed by more input. */
static int end_of_file_on_the_terminal(void) {
    if (setsid() < 0) return 10;
    int t = open(slave_name, O_RDWR);
    if (t < 0) return 11;
    FILE *in = fdopen(t, "r");
    if (in == NULL || in->flags != (STREAM_LINE_BUFFERED | STREAM_UNSEEKABLE)) return 12;
    if (fgetc(in) != EOF || feof(in) != STREAM_EOF) return 13;
    /* A terminal has more to say after its end of file; the flag stays. */
    if (fgetc(in) != 'x' || feof(in) != STREAM_EOF) return 14;
    if (fgetc(in) != '\n' || feof(in) != STREAM_EOF) return 15;
    if (ferror(in) != 0) return 16;
    return 0;
}

static void end_of_file_is_sticky(void) {
    check_case("end of file on a terminal, then more input");
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    CHECK(master >= 0);
    CHECK_INT(unlockpt(master), 0);
    slave_name = ptsname(master);
    /* ^D on an empty line ends one read with nothing; "x\n" is the next
       line. Queued before the child opens its side. */
    CHECK_INT(write(master, "\004x\n", 3), 3);
    CHECK_INT(fixture_in_child(end_of_file_on_the_terminal), 0);
    close(master);
}

int main(void) {
    isatty_on_other_things();
    master_and_slave();
    terminal_stream_in_a_child();
    end_of_file_is_sticky();
    return check_done();
}
