// random(), srandom(), initstate(), setstate(), and rand()/srand() as the
// same functions, with the sequences glibc gives on 32-bit ARM.
//
// The generator is additive lagged Fibonacci: a table of r words (r = 7,
// 15, 31 or 63 by the state size the caller offers) with two indices s
// apart, front and rear; each step adds the rear word into the front word
// (mod 2^32), returns that sum without its low bit, and moves both
// indices on by one around the table. A state of 8 to 31 bytes holds one
// word and runs the LCG x <- (1103515245 x + 12345) mod 2^31 instead.
// Seeding fills the table with 16807^i * seed mod (2^31 - 1), computed in
// signed 32-bit arithmetic as glibc does on ARM (so seeds of 2^31 and up
// give glibc's armhf sequences), then throws away 10 r results. Each step
// is O(1); srandom and initstate cost 10 r steps.
//
// A caller's state buffer keeps, in its first word, the generator kind
// and where the rear index stood (5 * rear + kind), followed by the table,
// so setstate can take up any buffer initstate filled.
#include <errno.h>

#include "internal/export.h"
#include "random/random.h"

namespace keel {
namespace {

struct generator_kind {
    uint32_t degree;      // table words
    uint32_t separation;  // distance from rear to front
};
constexpr int kinds = 5;
constexpr generator_kind kind_shapes[kinds] = {{0, 0}, {7, 3}, {15, 1}, {31, 3}, {63, 1}};
// The smallest state size for each kind, in bytes (kind k needs 4 + 4 r).
constexpr size_t kind_least_size[kinds] = {8, 32, 64, 128, 256};

struct generator {
    uint32_t *table;  // first table word, just after the kind word
    int kind;
    uint32_t front;
    uint32_t rear;
};

// 16807 * word mod (2^31 - 1) without overflow (Schrage's method), in the
// signed 32-bit arithmetic glibc uses on ARM.
constexpr int32_t park_miller_step(int32_t word) {
    int32_t high = word / 127773;
    int32_t low = word % 127773;
    int32_t next = 16807 * low - 2836 * high;
    return next < 0 ? next + 2147483647 : next;
}

constexpr uint32_t step(generator &g) {
    if (g.kind == 0) {
        g.table[0] = (g.table[0] * 1103515245u + 12345u) & 0x7fffffff;
        return g.table[0];
    }
    uint32_t degree = kind_shapes[g.kind].degree;
    uint32_t sum = g.table[g.front] += g.table[g.rear];
    g.front = g.front + 1 == degree ? 0 : g.front + 1;
    g.rear = g.rear + 1 == degree ? 0 : g.rear + 1;
    return sum >> 1;
}

constexpr void seed_generator(generator &g, uint32_t seed) {
    if (seed == 0) seed = 1;
    g.table[0] = seed;
    if (g.kind == 0) return;
    const generator_kind &shape = kind_shapes[g.kind];
    auto word = static_cast<int32_t>(seed);
    for (uint32_t i = 1; i < shape.degree; ++i) {
        word = park_miller_step(word);
        g.table[i] = static_cast<uint32_t>(word);
    }
    g.front = shape.separation;
    g.rear = 0;
    for (uint32_t i = 0; i < 10 * shape.degree; ++i) step(g);
}

// The process's own 128-byte state, as srandom(1) leaves it: the sequence
// without seeding is the sequence after srand(1).
struct default_state_words {
    uint32_t words[32];
};
constexpr default_state_words seeded_with_one() {
    default_state_words s{};
    generator g{s.words + 1, 3, 0, 0};
    seed_generator(g, 1);
    s.words[0] = 5 * g.rear + 3;
    return s;
}
constinit default_state_words default_state = seeded_with_one();
// Seeding leaves the indices where they began: 10 r steps go round the
// table exactly ten times.
constinit generator current = {default_state.words + 1, 3, 3, 0};

// Notes where the rear index stands in the state being left, so setstate
// can come back to it.
void save_position() {
    current.table[-1] = current.kind == 0 ? 0 : 5 * current.rear + static_cast<uint32_t>(current.kind);
}

}  // namespace

long random() { return static_cast<long>(step(current)); }

void srandom(unsigned seed) { seed_generator(current, seed); }

char *initstate(unsigned seed, char *state, size_t size) {
    if (size < kind_least_size[0]) {
        errno = EINVAL;
        return nullptr;
    }
    int kind = kinds - 1;
    while (size < kind_least_size[kind]) --kind;
    auto *old = reinterpret_cast<char *>(current.table - 1);
    save_position();
    current.table = reinterpret_cast<uint32_t *>(state) + 1;
    current.kind = kind;
    seed_generator(current, seed);
    save_position();
    return old;
}

char *setstate(char *state) {
    auto *words = reinterpret_cast<uint32_t *>(state);
    uint32_t kind = words[0] % 5;
    uint32_t rear = words[0] / 5;
    const generator_kind &shape = kind_shapes[kind];
    if (kind != 0 && rear >= shape.degree) {
        errno = EINVAL;
        return nullptr;
    }
    auto *old = reinterpret_cast<char *>(current.table - 1);
    save_position();
    current.table = words + 1;
    current.kind = static_cast<int>(kind);
    if (kind != 0) {
        current.rear = rear;
        current.front = (rear + shape.separation) % shape.degree;
    }
    return old;
}

}  // namespace keel

KEEL_EXPORT(random)
KEEL_EXPORT(srandom)
KEEL_EXPORT(initstate)
KEEL_EXPORT(setstate)
// ISO C leaves rand's generator open; glibc's rand is random (and srand
// srandom), and many programs' expected outputs were recorded there. int
// and long are one 32-bit type here, so the same functions serve.
KEEL_EXPORT_AS(rand, random)
KEEL_EXPORT_AS(srand, srandom)
