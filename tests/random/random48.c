/* The 48-bit generators: the sequences from a zero state and from
   srand48(0), the state layout srand48 and seed48 give, the caller's state
   of nrand48, and rand48_step against a reference that multiplies in
   16-bit limbs. */
#include <keel/extras.h>
#include <stdlib.h>

#include "check.h"

/* X <- (0x5DEECE66D * X + 11) mod 2^48, schoolbook on 16-bit limbs. */
static void reference_step(unsigned short s[3]) {
    /* The multiplier 0x5DEECE66D is split into 16-bit limbs, lowest first. */
    static const unsigned a[3] = {0xE66D, 0xDEEC, 0x0005};
    /* The increment 11 is added by starting the low limb at 11. */
    unsigned result[3] = {11, 0, 0};
    for (int i = 0; i < 3; i++)
        for (int j = 0; i + j < 3; j++) {
            unsigned long long product = (unsigned long long)a[i] * s[j];
            int k = i + j;
            /* Each pass adds the product's low 16 bits into limb k and carries the rest upward.
               The loop stops at limb 3, which throws away overflow past 48 bits. */
            while (k < 3 && product != 0) {
                unsigned long long sum = result[k] + (product & 0xffff);
                result[k] = (unsigned)(sum & 0xffff);
                product = (product >> 16) + (sum >> 16);
                k++;
            }
        }
    for (int i = 0; i < 3; i++) s[i] = (unsigned short)result[i];
}

static void check_state(const unsigned short *s, unsigned w0, unsigned w1, unsigned w2) {
    CHECK_UINT(s[0], w0);
    CHECK_UINT(s[1], w1);
    CHECK_UINT(s[2], w2);
}

/* Reads the generator's state through seed48 and puts it back. */
static void read_state(unsigned short out[3]) {
    /* seed48 returns the static array holding the state it replaced. */
    unsigned short *saved = seed48(out); /* out's contents go in for a moment */
    unsigned short copy[3] = {saved[0], saved[1], saved[2]};
    /* The copy is needed because the next seed48 overwrites that same static array. Putting the
       copy back restores the state that was read. */
    seed48(copy);
    out[0] = copy[0];
    out[1] = copy[1];
    out[2] = copy[2];
}

int main(void) {
    check_case("unseeded lrand48");
    /* From the zero state the first step gives X = 11, and lrand48 returns the top 31 of 48 bits:
       11 >> 17 = 0. */
    CHECK_INT(lrand48(), 0);
    CHECK_INT(lrand48(), 2116118);
    CHECK_INT(lrand48(), 89401895);

    check_case("srand48(0)");
    srand48(0);
    CHECK_INT(lrand48(), 366850414);
    srand48(0);
    CHECK_INT(mrand48(), 733700828);

    check_case("srand48 state layout");
    {
        unsigned short s[3];
        srand48(0x12345678);
        read_state(s);
        /* srand48 puts 0x330E in the low word, then the seed's low 16 bits, then its high 16 bits. */
        check_state(s, 0x330E, 0x5678, 0x1234);
        /* A seed of -1 gives all-ones in both upper words, since only the seed's low 32 bits are
           used. */
        srand48(-1);
        read_state(s);
        check_state(s, 0x330E, 0xFFFF, 0xFFFF);
    }

    check_case("seed48 hands back the previous state");
    {
        unsigned short a[3] = {1, 2, 3}, b[3] = {0xAAAA, 0xBBBB, 0xCCCC};
        /* Seeding 0x00020001 makes the state 0x330E, 1, 2, which the first seed48 hands back. */
        srand48(0x00020001);
        unsigned short *first = seed48(a);
        check_state(first, 0x330E, 1, 2);
        unsigned short *second = seed48(b);
        CHECK_PTR(second, first); /* one static array */
        check_state(second, 1, 2, 3);
        /* Calling again with b returns b's own values, because the static array now holds the
           state b installed. */
        second = seed48(b);
        check_state(second, 0xAAAA, 0xBBBB, 0xCCCC);
        check_state(b, 0xAAAA, 0xBBBB, 0xCCCC); /* the argument is only read */
    }

    check_case("nrand48 uses only the caller's state");
    {
        /* This is the state srand48(0) gives, so nrand48's first value equals lrand48's after
           srand48(0) above. The shared state from srand48(5) must read back unchanged afterwards. */
        unsigned short mine[3] = {0x330E, 0, 0};
        srand48(5);
        CHECK_INT(nrand48(mine), 366850414);
        unsigned short expected[3] = {0x330E, 0, 0};
        reference_step(expected);
        check_state(mine, expected[0], expected[1], expected[2]);
        for (int i = 0; i < 10; i++) nrand48(mine);
        unsigned short s[3];
        read_state(s);
        check_state(s, 0x330E, 5, 0);
    }

    check_case("rand48_step against the reference");
    {
        unsigned short s[3] = {0, 0, 0};
        /* From the zero state one step leaves 11 in the low limb, and the returned top 32 bits are
           0. */
        CHECK_UINT(rand48_step(s), 0);
        check_state(s, 11, 0, 0);
        unsigned short r[3] = {0x1234, 0xFFFF, 0x8001};
        unsigned short t[3] = {0x1234, 0xFFFF, 0x8001};
        int wrong = 0;
        for (int i = 0; i < 3000; i++) {
            unsigned value = rand48_step(t);
            reference_step(r);
            if (t[0] != r[0] || t[1] != r[1] || t[2] != r[2]) wrong++;
            /* The returned value is expected to be the top 32 bits of the new state, that is r[2]
               << 16 | r[1]. */
            if (value != ((unsigned)r[2] << 16 | r[1])) wrong++;
            /* Both states get the same limbs, derived from the last output, so the comparison goes
               on from states the plain run would not reach. */
            if (i % 97 == 0) { /* jump to other states now and then */
                r[0] = t[0] = (unsigned short)(value * 7u);
                r[2] = t[2] = (unsigned short)(value >> 3);
            }
        }
        CHECK_INT(wrong, 0);
    }

    check_case("lrand48, mrand48 and nrand48 agree on one state");
    {
        unsigned short start[3] = {0x4321, 0x8765, 0xCBA9};
        unsigned short mine[3] = {0x4321, 0x8765, 0xCBA9};
        int wrong = 0, negative = 0, out_of_range = 0;
        seed48(start);
        unsigned short *dummy;
        long m[500];
        for (int i = 0; i < 500; i++) m[i] = mrand48();
        /* Seeding with start again rewinds the shared state, so lrand48 replays the same 500 steps
           that mrand48 took. The returned pointer is not needed. */
        dummy = seed48(start);
        (void)dummy;
        for (int i = 0; i < 500; i++) {
            long l = lrand48();
            long n = nrand48(mine);
            if (l < 0 || n < 0) out_of_range++;
            if (m[i] < 0) negative++;
            if (l != (long)((unsigned long)m[i] >> 1) || n != l) wrong++;
        }
        CHECK_INT(wrong, 0);
        CHECK_INT(out_of_range, 0);
        /* A fair sign bit makes about 250 of the 500 values negative. The bounds 100 to 400 only
           catch a sign that is stuck. */
        CHECK(negative > 100 && negative < 400);
    }

    return check_done();
}
