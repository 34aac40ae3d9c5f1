/* Run by exit_handlers.sh, which checks the output and exit status.
   Registers handlers in a known order and leaves main by the way named in
   argv[1]: "return" (status 3 from main), "exit" (exit(4)) or "_exit"
   (_exit(5): no handler may run) or "nested" (a handler calls exit(6):
   the handlers not yet run run once each, then the process ends with
   6). */
#include <stdlib.h>
#include <unistd.h>

static void say(const char *s) {
    unsigned n = 0;
    while (s[n]) n++;
    write(1, s, n);
}

static void put_status(int status) {
    char digit = (char)('0' + status);
    write(1, &digit, 1);
}

static char tag_a[] = "a", tag_b[] = "b";

static void first(void) { say("first\n"); }
static void twice(void) { say("twice\n"); }

static void with_argument(int status, void *argument) {
    say("on_exit ");
    say((const char *)argument);
    say(" status ");
    put_status(status);
    say("\n");
}

static void late(void) { say("late (must not run)\n"); }

/* Registers another handler while exit is walking the list: the new one
   lands before the walk's starting point and is not called. */
static void registers_more(void) {
    say("registers_more\n");
    atexit(late);
}

/* Calls exit from inside exit's walk. */
static void exits_again(void) {
    say("exits_again\n");
    exit(6);
}

int main(int argc, char **argv) {
    if (atexit(first) != 0) return 90;
    if (on_exit(with_argument, tag_a) != 0) return 91;
    if (atexit(twice) != 0 || atexit(twice) != 0) return 92;
    if (on_exit(with_argument, tag_b) != 0) return 93;
    if (atexit(registers_more) != 0) return 94;
    const char *how = argc > 1 ? argv[1] : "return";
    if (how[0] == 'n' && atexit(exits_again) != 0) return 95;
    say("main done\n");

    if (how[0] == 'e' || how[0] == 'n') exit(4);
    if (how[0] == '_') _exit(5);
    return 3;
}
