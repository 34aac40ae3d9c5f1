/* A readable page followed by an inaccessible one: data placed so that it
   ends at guard_page_end() makes any read past its end fault, which shows
   that a bounded routine kept to its bound. */
#ifndef KEEL_TEST_GUARD_PAGE_H
#define KEEL_TEST_GUARD_PAGE_H

#include <check.h>
#include <sys/mman.h>

static char guard_area[2 * 4096] __attribute__((aligned(4096)));

/* The first byte of the inaccessible page, or null if it could not be
   protected (reported as a failed check). */
static char *guard_page_end(void) {
    static int ready;
    if (!ready) {
        if (!CHECK(mprotect(guard_area + 4096, 4096, PROT_NONE) == 0)) return 0;
        ready = 1;
    }
    return guard_area + 4096;
}

/* Copies n bytes so that they end right at the inaccessible page. */
static char *guard_place(const char *bytes, unsigned n) {
    char *end = guard_page_end();
    if (end == 0) return 0;
    for (unsigned i = 0; i < n; i++) end[i - n] = bytes[i];
    return end - n;
}

#endif
