/* popen and pclose: reading a command's output, writing its input, its
   status from pclose, and popen streams kept out of later commands. */
#include <errno.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

static void reading(void) {
    check_case("popen r");
    FILE *f = popen("echo first; echo second; exit 3", "r");
    CHECK(f != NULL);
    char line[32];
    CHECK_PTR(fgets(line, sizeof line, f), line);
    CHECK_STR(line, "first\n");
    CHECK_PTR(fgets(line, sizeof line, f), line);
    CHECK_STR(line, "second\n");
    CHECK_PTR(fgets(line, sizeof line, f), NULL);
    int status = pclose(f);
    CHECK(WIFEXITED(status));
    CHECK_INT(WEXITSTATUS(status), 3);

    check_case("popen of a missing command");
    f = popen("exec /nonexistent/command 2>/dev/null", "r");
    CHECK(f != NULL);
    CHECK_INT(fgetc(f), EOF);
    status = pclose(f);
    CHECK_INT(WEXITSTATUS(status), 127);

    check_case("popen killed by a signal");
    f = popen("kill -TERM $$", "r");
    status = pclose(f);
    CHECK(WIFSIGNALED(status));
    CHECK_INT(WTERMSIG(status), 15);
}

static void writing(void) {
    check_case("popen w");
    char command[400];
    snprintf(command, sizeof command, "tr a-z A-Z > %s", fixture_path("upper"));
    FILE *f = popen(command, "w");
    CHECK(f != NULL);
    CHECK_INT(fputs("shout\n", f), 6);
    CHECK_INT(fprintf(f, "%d\n", 7), 2);
    CHECK_INT(pclose(f), 0);
    char buf[16];
    CHECK_INT(fixture_read_file(fixture_path("upper"), buf, sizeof buf), 8);
    CHECK_MEM(buf, "SHOUT\n7\n", 8);
}

/* The second command must not hold the first one's pipe: if it did, the
   first "cat" would never see the end of its input and pclose would
   wait for ever (the alarm then ends the test). */
static void siblings(void) {
    check_case("a second popen does not inherit the first");
    alarm(20);
    char command[400];
    snprintf(command, sizeof command, "cat > %s", fixture_path("first"));
    FILE *first = popen(command, "w");
    FILE *second = popen("cat > /dev/null", "w");
    CHECK(first != NULL && second != NULL);
    CHECK_INT(fputs("data", first), 4);
    CHECK_INT(pclose(first), 0);
    CHECK_INT(pclose(second), 0);
    alarm(0);
    char buf[8];
    CHECK_INT(fixture_read_file(fixture_path("first"), buf, sizeof buf), 4);
}

static void refusals(void) {
    check_case("popen and pclose refusals");
    errno = 0;
    CHECK_PTR(popen("true", "x"), NULL);
    CHECK_INT(errno, EINVAL);
    FILE *plain = fopen(fixture_file("plain", "", 0), "r");
    errno = 0;
    CHECK_INT(pclose(plain), -1);
    CHECK_INT(errno, ECHILD);
    fclose(plain);
}

int main(void) {
    reading();
    writing();
    siblings();
    refusals();
    return check_done();
}
