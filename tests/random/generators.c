/* rand, srand, rand_r, random, srandom, initstate and setstate: the
   unseeded sequence is srand(1)'s, a seed always gives the same sequence,
   and the values equal those glibc gives on 32-bit ARM (recorded from it
   for the seeds of 2^31 and up, where its arithmetic is 32-bit; the host
   checks compare the rest with glibc directly). */
#include <errno.h>
#include <stdlib.h>

#include "check.h"

/* This depends on nothing having seeded the generator yet, which is why main calls it first. */
static void unseeded_is_seed_one(void) {
    check_case("unseeded rand equals srand(1)");
    int first[5];
    for (int i = 0; i < 5; i++) first[i] = rand();
    CHECK_INT(first[0], 1804289383);
    CHECK_INT(first[1], 846930886);
    CHECK_INT(first[2], 1681692777);
    srand(1);
    for (int i = 0; i < 5; i++) CHECK_INT(rand(), first[i]);
    CHECK_INT(RAND_MAX, 2147483647);
}

static void same_seed_same_sequence(void) {
    /* The seeds cover both ends of the range and both sides of 2^31. */
    static const unsigned seeds[] = {0, 1, 2, 99, 0x7fffffff, 0x80000000u, 0xffffffffu};
    for (unsigned s = 0; s < sizeof seeds / sizeof seeds[0]; s++) {
        check_case("srand twice");
        int first[50];
        srand(seeds[s]);
        for (int i = 0; i < 50; i++) {
            first[i] = rand();
            CHECK(first[i] >= 0 && first[i] <= RAND_MAX);
        }
        srand(seeds[s]);
        for (int i = 0; i < 50; i++) CHECK_INT(rand(), first[i]);
        /* rand and random share one generator, as in glibc. */
        srandom(seeds[s]);
        /* srandom with the same seed restarts the shared generator, so its first value is the
           first rand value recorded above. */
        CHECK_INT(random(), first[0]);
    }
    check_case("seed 0 is seed 1");
    srand(0);
    int zero = rand();
    srand(1);
    CHECK_INT(rand(), zero);
}

static void glibc_arm_values(void) {
    static const struct {
        unsigned seed;
        long values[3];
    } cases[] = {
        {0x80000000u, {1336741213, 1210407648, 1447044896}},
        {0xdeadbeefu, {352217057, 918588210, 499345174}},
        {0xffffffffu, {254925627, 1205188300, 366127624}},
    };
    for (unsigned c = 0; c < sizeof cases / sizeof cases[0]; c++) {
        check_case("srandom with a seed of 2^31 or more");
        srandom(cases[c].seed);
        for (int i = 0; i < 3; i++) CHECK_INT(random(), cases[c].values[i]);
    }

    check_case("initstate: 8 bytes run the LCG");
    static char lcg[8];
    /* Eight bytes is the smallest size initstate accepts (seven is refused below). The state it
       replaces is kept in old so that setstate can put it back at the end. */
    char *old = initstate(0x90000000u, lcg, sizeof lcg);
    CHECK(old != NULL);
    CHECK_INT(random(), 1342189625);
    CHECK_INT(random(), 1675368062);
    CHECK_INT(random(), 1996761055);

    check_case("initstate: 64 bytes run a 15-word table");
    static char table[64];
    /* initstate returns the state it replaces, which here is the lcg buffer installed just above. */
    CHECK_PTR(initstate(0xfffffff0u, table, sizeof table), lcg);
    CHECK_INT(random(), 408694772);
    CHECK_INT(random(), 175573050);
    CHECK_INT(random(), 717776091);
    /* This restores the state that was active before lcg, and setstate returns the table it
       leaves. */
    CHECK_PTR(setstate(old), table);
}

static void states_continue(void) {
    check_case("setstate continues each state where it stopped");
    /* The buffers are arrays of long so the char views are aligned for the words stored in them.
       Sixty-four longs cover the 256 bytes used for a, and two cover the 8 bytes used for b, since
       a long has at least 32 bits. */
    static long buffer_a[64], buffer_b[2];
    char *a = (char *)buffer_a, *b = (char *)buffer_b;
    long expect_a[6], expect_b[6];
    char *original = initstate(7, a, 256);
    for (int i = 0; i < 6; i++) expect_a[i] = random();
    initstate(8, b, 8);
    for (int i = 0; i < 6; i++) expect_b[i] = random();

    /* Running initstate again with the same seeds rewinds both buffers to the start of the
       sequences recorded above. b is the active state after these two calls. */
    initstate(7, a, 256);
    initstate(8, b, 8);
    for (int i = 0; i < 6; i += 2) {
        /* Each state lives in its caller's buffer, so switching back resumes that sequence where
           it stopped. setstate returns the state that was active before the switch. */
        CHECK_PTR(setstate(a), b);
        CHECK_INT(random(), expect_a[i]);
        CHECK_INT(random(), expect_a[i + 1]);
        CHECK_PTR(setstate(b), a);
        CHECK_INT(random(), expect_b[i]);
        CHECK_INT(random(), expect_b[i + 1]);
    }
    setstate(original);

    check_case("initstate refuses fewer than 8 bytes");
    char tiny[7];
    errno = 0;
    CHECK_PTR(initstate(1, tiny, sizeof tiny), NULL);
    CHECK_INT(errno, EINVAL);

    check_case("setstate refuses a rear index outside the table");
    /* The first word packs 5 * rear + kind, so 36 reads back as kind 36 % 5 = 1 and rear 36 / 5 =
       7. */
    long forged[8] = {5 * 7 + 1};  /* kind 1 has 7 words: rear 7 is past them */
    errno = 0;
    CHECK_PTR(setstate((char *)forged), NULL);
    CHECK_INT(errno, EINVAL);
}

static void reentrant(void) {
    check_case("rand_r: the caller's word alone");
    unsigned a = 12345, b = 12345;
    /* Seeding with 5 before and after the loop shows that rand_r never touches the shared
       generator: rand still gives the same first value afterwards. */
    srand(5);
    int from_rand = rand();
    for (int i = 0; i < 100; i++) {
        int x = rand_r(&a);
        CHECK(x >= 0 && x <= RAND_MAX);
        /* b starts from the same word and goes through the same steps as a, so each of its values
           must match. */
        CHECK_INT(rand_r(&b), x);
    }
    CHECK_UINT(a, b);
    srand(5);
    CHECK_INT(rand(), from_rand);
    /* glibc's first values from seed 1. */
    unsigned one = 1;
    CHECK_INT(rand_r(&one), 476707713);
}

int main(void) {
    unseeded_is_seed_one();
    same_seed_same_sequence();
    glibc_arm_values();
    states_continue();
    reentrant();
    return check_done();
}
