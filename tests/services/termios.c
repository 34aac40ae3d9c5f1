/* The termios calls on a pseudo-terminal pair: attributes really change
   what the terminal does (echo, canonical input, flow control, flushing),
   speeds are stored as codes and checked, and the foreground process
   group and getpass work on a controlling terminal. */
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

/* Set by each open_pair and closed by main. The helpers and the children reach the master through
   it. */
static int master = -1;
/* The path comes from ptsname. Children open it after setsid to take the slave as their
   controlling terminal. */
static const char *slave_name;

/* Returns the slave descriptor, or -1 if the master cannot be opened or unlocked. O_NOCTTY keeps
   the slave from becoming this process's controlling terminal. */
static int open_pair(void) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || unlockpt(master) != 0) return -1;
    slave_name = ptsname(master);
    return open(slave_name, O_RDWR | O_NOCTTY);
}

/* What can be read from fd without waiting, carriage returns dropped. */
static const char *pending(int fd) {
    /* The buffer is static: each call overwrites the last result, so a result must be used before
       the next call. */
    static char got[128];
    int n = 0;
    char c;
    /* The original flags are restored after draining, so later reads on fd still block. */
    int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    usleep(20000); /* let the line discipline pass the bytes on */
    /* The loop stops at the first read that does not return one byte, which happens when the queue
       is empty in non-blocking mode. It also stops at 127 kept bytes, leaving room for the
       terminator. */
    while (n < (int)sizeof got - 1 && read(fd, &c, 1) == 1)
        if (c != '\r') got[n++] = c;
    fcntl(fd, F_SETFL, flags);
    got[n] = 0;
    return got;
}

static void attributes(int slave) {
    struct termios t, back;
    check_case("tcgetattr and tcsetattr round trip");
    CHECK_INT(tcgetattr(slave, &t), 0);
    CHECK(t.c_lflag & ICANON);
    t.c_lflag &= ~(tcflag_t)ECHO;
    t.c_cc[VINTR] = 'X';
    CHECK_INT(tcsetattr(slave, TCSANOW, &t), 0);
    CHECK_INT(tcgetattr(slave, &back), 0);
    CHECK_INT(back.c_lflag & ECHO, 0);
    CHECK_INT(back.c_cc[VINTR], 'X');

    check_case("echo off: input is not written back");
    /* With echo off nothing comes back to the master, yet the slave still reads the whole line. */
    CHECK_INT(write(master, "hi\n", 3), 3);
    CHECK_STR(pending(master), "");
    CHECK_STR(pending(slave), "hi\n");
    back.c_lflag |= ECHO;
    /* TCSADRAIN applies the change after pending output is sent. With echo back on, "ho\n" appears
       on both sides. */
    CHECK_INT(tcsetattr(slave, TCSADRAIN, &back), 0);
    CHECK_INT(write(master, "ho\n", 3), 3);
    CHECK_STR(pending(master), "ho\n");
    CHECK_STR(pending(slave), "ho\n");

    check_case("canonical input waits for the line; raw input does not");
    back.c_lflag &= ~(tcflag_t)ECHO;
    /* TCSAFLUSH discards unread input first, so "ab" is the only input. Canonical mode holds it
       back because no newline has come. */
    CHECK_INT(tcsetattr(slave, TCSAFLUSH, &back), 0);
    CHECK_INT(write(master, "ab", 2), 2);
    CHECK_STR(pending(slave), "");
    /* Leaving canonical mode makes the held partial line readable at once. The readback then
       checks the rest of cfmakeraw's settings. */
    cfmakeraw(&back);
    CHECK_INT(tcsetattr(slave, TCSANOW, &back), 0);
    CHECK_STR(pending(slave), "ab");
    CHECK_INT(tcgetattr(slave, &back), 0);
    CHECK_INT(back.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0);
    CHECK_INT(back.c_oflag & OPOST, 0);
    CHECK_INT(back.c_cflag & CSIZE, CS8);
    CHECK_INT(back.c_cc[VMIN], 1);
    CHECK_INT(back.c_cc[VTIME], 0);

    check_case("tcsetattr with an unknown when");
    errno = 0;
    /* 3 and -1 are not among the three named actions, and both must be refused. */
    CHECK_INT(tcsetattr(slave, 3, &back), -1);
    CHECK_INT(errno, EINVAL);
    CHECK_INT(tcsetattr(slave, -1, &back), -1);

    check_case("tcflush drops input not yet read");
    CHECK_INT(write(master, "lost", 4), 4);
    /* The pause lets the bytes reach the slave's input queue before the flush. Bytes arriving
       after the flush would still be readable. */
    usleep(20000);
    CHECK_INT(tcflush(slave, TCIFLUSH), 0);
    CHECK_STR(pending(slave), "");
    errno = 0;
    /* 7 is none of TCIFLUSH, TCOFLUSH or TCIOFLUSH. */
    CHECK_INT(tcflush(slave, 7), -1);
    CHECK_INT(errno, EINVAL);

    check_case("tcflow suspends and resumes output");
    CHECK_INT(tcflow(slave, TCOOFF), 0);
    /* The writer waits while output is suspended: a child of its own. */
    pid_t writer = fork();
    /* The writer blocks while output is suspended. It finishes and exits 0 only after TCOON. */
    if (writer == 0) _exit(write(slave, "held", 4) == 4 ? 0 : 1);
    CHECK_STR(pending(master), "");
    CHECK_INT(tcflow(slave, TCOON), 0);
    int status = -1;
    CHECK_INT(wait4(writer, &status, 0, 0), writer);
    CHECK_INT(status, 0);
    CHECK_STR(pending(master), "held");

    check_case("tcdrain and tcsendbreak");
    CHECK_INT(tcdrain(slave), 0);
    CHECK_INT(tcsendbreak(slave, 0), 0);

    check_case("not a terminal");
    int p[2];
    CHECK_INT(pipe(p), 0);
    errno = 0;
    CHECK_INT(tcgetattr(p[0], &t), -1);
    CHECK_INT(errno, ENOTTY);
    errno = 0;
    CHECK_INT(tcgetpgrp(p[0]), -1);
    CHECK_INT(errno, ENOTTY);
    /* A pipe is not a terminal, so tcdrain fails; only the return value is checked. */
    CHECK_INT(tcdrain(p[0]), -1);
    close(p[0]);
    close(p[1]);
}

static void speeds(int slave) {
    struct termios t;
    tcgetattr(slave, &t);
    /* The B constants are codes, not rates. So plain 9600 is refused even though it names a real
       rate, and so are bits outside the speed field. */
    static const struct {
        speed_t speed;
        int valid;
    } rows[] = {
        {B0, 1},      {B50, 1},     {B9600, 1},      {B38400, 1}, {B57600, 1},
        {B115200, 1}, {B4000000, 1}, {9600, 0},      {CBAUDEX, 0}, {CBAUD + 1, 0},
        {0x80000000u, 0},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case("cfsetospeed and cfsetispeed table");
        /* u takes the calls, while before keeps the original. A rejected call must leave every
           byte of u as it was. */
        struct termios before = t, u = t;
        errno = 0;
        CHECK_INT(cfsetospeed(&u, rows[i].speed), rows[i].valid ? 0 : -1);
        CHECK_INT(cfsetispeed(&u, rows[i].speed), rows[i].valid ? 0 : -1);
        if (rows[i].valid) {
            CHECK_UINT(cfgetospeed(&u), rows[i].speed);
            /* Input speed B0 means "as the output speed". */
            CHECK_UINT(cfgetispeed(&u), rows[i].speed);
            /* Only the speed bits change. */
            CHECK_UINT(u.c_cflag & ~(tcflag_t)(CBAUD | CIBAUD),
                       before.c_cflag & ~(tcflag_t)(CBAUD | CIBAUD));
        } else {
            /* A refused speed sets EINVAL and changes nothing in the record. */
            CHECK_INT(errno, EINVAL);
            CHECK_MEM(&u, &before, sizeof u);
        }
    }

    check_case("different input and output speeds");
    /* Input and output speeds are stored apart; cfsetspeed sets both to one value. */
    CHECK_INT(cfsetospeed(&t, B19200), 0);
    CHECK_INT(cfsetispeed(&t, B2400), 0);
    CHECK_UINT(cfgetospeed(&t), B19200);
    CHECK_UINT(cfgetispeed(&t), B2400);
    CHECK_INT(cfsetspeed(&t, B115200), 0);
    CHECK_UINT(cfgetospeed(&t), B115200);
    CHECK_UINT(cfgetispeed(&t), B115200);
    /* Input speed B0 reads back as the output speed, here 115200. */
    CHECK_INT(cfsetispeed(&t, B0), 0);
    CHECK_UINT(cfgetispeed(&t), B115200);

    check_case("a speed survives tcsetattr");
    /* The speed code must pass unchanged through the terminal: stored by tcsetattr, returned by
       tcgetattr. */
    CHECK_INT(cfsetspeed(&t, B57600), 0);
    CHECK_INT(tcsetattr(slave, TCSANOW, &t), 0);
    struct termios back;
    CHECK_INT(tcgetattr(slave, &back), 0);
    CHECK_UINT(cfgetospeed(&back), B57600);
}

/* The child: a session whose controlling terminal is the slave. */
static int foreground_group(void) {
    /* The new session has no controlling terminal. Opening the slave without O_NOCTTY makes it the
       controlling terminal, with the leader's group in the foreground. */
    if (setsid() < 0) return 10;
    int t = open(slave_name, O_RDWR);
    if (t < 0) return 11;
    /* A session leader's pid is both its process group id and its session id. */
    if (tcgetpgrp(t) != getpid()) return 12;
    if (tcgetsid(t) != getpid()) return 13;
    /* A group outside the session cannot be made the foreground. */
    errno = 0;
    /* Group 1 belongs to another session, so the terminal refuses it with EPERM. */
    if (tcsetpgrp(t, 1) != -1 || errno != EPERM) return 14;
    /* The second child forms its own group in this session and pauses so the group exists. Both
       sides call setpgid, so the group is in place whichever process runs first. */
    pid_t other = fork();
    if (other == 0) {
        setpgid(0, 0);
        pause();
        _exit(0);
    }
    setpgid(other, other);
    int result = 0;
    if (tcsetpgrp(t, other) != 0) result = 15;
    else if (tcgetpgrp(t) != other) result = 16;
    /* The group's only member is killed and reaped before the result is returned. */
    kill(other, SIGKILL);
    wait4(other, 0, 0, 0);
    return result;
}

/* The child: getpass on its controlling terminal. */
static int ask_password(void) {
    /* getpass prompts and reads on the controlling terminal, which the open below establishes for
       this new session. */
    if (setsid() < 0) return 10;
    int t = open(slave_name, O_RDWR);
    if (t < 0) return 11;
    char *got = getpass("Password: ");
    if (got == NULL) return 12;
    if (strcmp(got, "secret") != 0) return 13;
    struct termios after;
    /* Echo must be on again after getpass returns, so the earlier settings were restored. */
    if (tcgetattr(t, &after) != 0 || !(after.c_lflag & ECHO)) return 14;
    /* A line longer than the buffer: cut to 128, the rest consumed. */
    got = getpass("Again: ");
    /* The 200-byte line is cut to 128 bytes. The rest of it up to the newline is consumed, so the
       third call reads "next". */
    if (got == NULL || strlen(got) != 128 || got[127] != 'a') return 15;
    got = getpass("Third: ");
    if (got == NULL || strcmp(got, "next") != 0) return 16;
    return 0;
}

int main(void) {
    /* This first pair serves the attribute and speed tests in this process. It is closed before
       the next pairs are made. */
    int slave = open_pair();
    CHECK(slave >= 0);
    if (slave < 0) return check_done();
    attributes(slave);
    speeds(slave);
    close(slave);
    close(master);

    check_case("tcgetpgrp, tcsetpgrp, tcgetsid on a controlling terminal");
    /* Each child gets a fresh pair. Main's slave descriptor was opened with O_NOCTTY, so the child
       can claim the terminal. */
    slave = open_pair();
    CHECK_INT(fixture_in_child(foreground_group), 0);
    close(slave);
    close(master);

    check_case("getpass reads the terminal without echo");
    slave = open_pair();
    /* This is a plain fork rather than fixture_in_child, because the parent must answer prompts
       while the child runs. */
    pid_t child = fork();
    if (child == 0) _exit(ask_password());
    /* getpass drops what was typed ahead: each answer goes in once its
       prompt has come out. */
    static char long_line[202];
    /* The line is 200 'a' bytes and a newline. Static storage leaves byte 201 zero, which ends the
       string. */
    memset(long_line, 'a', 200);
    long_line[200] = '\n';
    static const struct {
        const char *prompt, *answer;
    } dialogue[] = {{"Password: ", "secret\n"}, {"Again: ", long_line}, {"Third: ", "next\n"}};
    char transcript[256];
    int length = 0;
    for (unsigned i = 0; i < sizeof dialogue / sizeof dialogue[0]; i++) {
        /* The master is read one byte at a time until the transcript ends with the prompt. The
           250-byte cap keeps it and its terminator inside 256 bytes. */
        unsigned want = (unsigned)strlen(dialogue[i].prompt);
        while (length < 250) {
            if (read(master, transcript + length, 1) != 1) break;
            length++;
            transcript[length] = 0;
            if ((unsigned)length >= want &&
                strcmp(transcript + length - want, dialogue[i].prompt) == 0)
                break;
        }
        /* The answer goes in only after its prompt, since getpass drops input typed ahead of it. */
        write(master, dialogue[i].answer, strlen(dialogue[i].answer));
    }
    int status = -1;
    CHECK_INT(wait4(child, &status, 0, 0), child);
    CHECK_INT(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    /* The prompts and the newlines getpass writes, never the password. */
    const char *rest = pending(master);
    /* Whatever is still pending after the child exits is appended. Carriage returns are then
       removed, whatever the terminal added. */
    int k = 0;
    while (rest[k] && length < 250) transcript[length++] = rest[k++];
    transcript[length] = 0;
    int kept = 0;
    for (int i = 0; i < length; i++)
        if (transcript[i] != '\r') transcript[kept++] = transcript[i];
    transcript[kept] = 0;
    /* Echo was off, so the transcript holds only the prompts and the newline after each answer. */
    CHECK_STR(transcript, "Password: \nAgain: \nThird: \n");
    close(slave);
    close(master);
    return check_done();
}
