/* The hardened heap: a double free, a free or realloc of a pointer that
   is not a live block's start, and a block header overwritten by an
   overflow each end the process at once with SIGABRT and one line on
   standard error, also when the program catches, ignores or blocks
   SIGABRT. Each case runs in a child whose standard error is a pipe. */
#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"

/* The compiler knows what malloc and free do, drops a pair whose block is
   never used and warns of what these cases do on purpose: every pointer
   passes through here, which it cannot see into. */
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
#pragma GCC diagnostic ignored "-Wuse-after-free"
static void *volatile sink;
static void *volatile passed;
static void *opaque(void *p) {
    passed = p;
    return passed;
}
#define malloc(n) opaque(malloc(n))
#define calloc(n, m) opaque(calloc(n, m))
#define aligned_alloc(a, n) opaque(aligned_alloc(a, n))
#define free(p) free(opaque(p))
#define realloc(p, n) realloc(opaque(p), n)

static void double_free_small(void) {
    char *p = malloc(40);
    sink = malloc(40); /* keeps p from merging with the free rest above */
    free(p);
    free(p);
}

static void double_free_merged_below(void) {
    char *a = malloc(100), *b = malloc(100);
    sink = malloc(100);
    free(a);
    free(b); /* b joins the free block a became */
    free(b);
}

static void double_free_large(void) {
    char *p = malloc(3000);
    sink = malloc(100);
    free(p);
    free(p);
}

static void double_free_aligned(void) {
    char *p = aligned_alloc(256, 100);
    sink = malloc(64);
    free(p);
    free(p);
}

static void inside_aligned_own(void) {
    /* A block of its own, starting inside its first page; its area is
       fresh zeroed memory. */
    char *p = aligned_alloc(65536, 300000);
    free(p + 64);
}

static void realloc_after_free(void) {
    char *p = malloc(64);
    sink = malloc(64);
    free(p);
    sink = realloc(p, 200);
}

static void interior_pointer(void) {
    char *p = malloc(256);
    memset(p, 'A', 256);
    free(p + 32);
}

static void interior_pointer_zeroed(void) {
    char *p = calloc(1, 256);
    free(p + 64);
}

static void unaligned_pointer(void) {
    char *p = malloc(64);
    memset(p, 0, 64);
    free(p + 1);
}

static void stack_buffer(void) {
    static char area[256] __attribute__((aligned(16)));
    free(area + 64);
}

static void overflow_into_next_header(void) {
    char *a = malloc(32), *b = malloc(32);
    sink = malloc(32);
    /* a's block is 48 bytes: 32 usable, then b's header. */
    memset(a, 'x', 32 + 8);
    free(b);
}

static void overflow_then_free_below(void) {
    char *a = malloc(32), *b = malloc(32);
    sink = b;
    memset(a, 'x', 32 + 16);
    free(a);
}

static void with_handler(int s) { (void)s; }

static void caught_abort_signal(void) {
    signal(SIGABRT, with_handler);
    double_free_small();
}

static void ignored_abort_signal(void) {
    signal(SIGABRT, SIG_IGN);
    double_free_small();
}

static void blocked_abort_signal(void) {
    sigset_t abort_only;
    sigemptyset(&abort_only);
    sigaddset(&abort_only, SIGABRT);
    sigprocmask(SIG_BLOCK, &abort_only, NULL);
    double_free_small();
}

static void own_mapping_size_corrupted(void) {
    char *p = malloc(300000);
    /* The size word of its header: no longer ends on a page. */
    ((volatile unsigned *)(p - 16))[1] += 16;
    free(p);
}

/* Blocks of every kind freed in a scattered order, grown and shrunk. */
static void ordinary_use(void) {
    static char *blocks[64];
    for (unsigned round = 0; round < 4; round++) {
        for (unsigned i = 0; i < 64; i++) {
            unsigned size = (i * 7919u + round * 104729u) % (i % 9 == 0 ? 400000u : 3000u);
            blocks[i] = malloc(size);
        }
        for (unsigned i = 0; i < 64; i += 3) blocks[i] = realloc(blocks[i], (i + 1) * 100u);
        for (unsigned i = 0; i < 64; i++) free(blocks[(i * 37u) % 64]);
    }
}

/* Runs a case in a child; its exit signal (0 when it exited) and the
   text it wrote to standard error. */
static int run_child(void (*hostile)(void), char *text, unsigned size) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        dup2(fds[1], 2);
        hostile();
        _exit(0);
    }
    close(fds[1]);
    unsigned n = 0;
    ssize_t got;
    while (n + 1 < size && (got = read(fds[0], text + n, size - 1 - n)) > 0) n += (unsigned)got;
    text[n] = '\0';
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

/* Lines of the text, not counting the one qemu-user adds for a fatal
   signal ("qemu: uncaught target signal ..."). */
static unsigned count_lines(const char *text) {
    unsigned lines = 0;
    for (const char *line = text; *line != '\0';) {
        const char *end = strchr(line, '\n');
        if (strncmp(line, "qemu: ", 6) != 0) lines++;
        if (end == NULL) break;
        line = end + 1;
    }
    return lines;
}

int main(void) {
    static const struct {
        const char *name;
        void (*hostile)(void);
        const char *says; /* a part of the message */
    } cases[] = {
        {"double free", double_free_small, "double free"},
        {"double free of a block merged into its lower neighbour", double_free_merged_below,
         "double free"},
        {"double free of a large block", double_free_large, "double free"},
        {"realloc of a freed block", realloc_after_free, "double free"},
        {"double free of an aligned block", double_free_aligned, "double free"},
        {"free inside an aligned block of its own", inside_aligned_own, "did not give out"},
        {"free inside a block", interior_pointer, "did not give out"},
        {"free inside a zeroed block", interior_pointer_zeroed, "did not give out"},
        {"free of an unaligned pointer", unaligned_pointer, "did not give out"},
        {"free of static memory", stack_buffer, "did not give out"},
        {"overflow into the next block's header, that block freed", overflow_into_next_header,
         "keel: "},
        {"overflow into the next block's header, the block below freed", overflow_then_free_below,
         "corrupted"},
        {"SIGABRT caught", caught_abort_signal, "double free"},
        {"SIGABRT ignored", ignored_abort_signal, "double free"},
        {"SIGABRT blocked", blocked_abort_signal, "double free"},
        {"block of its own with a corrupted size", own_mapping_size_corrupted, "keel: "},
    };
    for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        check_case(cases[i].name);
        char text[512];
        CHECK_INT(run_child(cases[i].hostile, text, sizeof text), SIGABRT);
        CHECK(strstr(text, cases[i].says) != NULL);
        CHECK(strncmp(text, "keel: ", 6) == 0);
        CHECK_INT(count_lines(text), 1);
    }

    check_case("ordinary frees and reallocs pass the checks");
    char text[512];
    CHECK_INT(run_child(ordinary_use, text, sizeof text), 0);
    CHECK_STR(text, "");
    return check_done();
}
