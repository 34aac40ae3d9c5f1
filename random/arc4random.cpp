// arc4random, arc4random_buf, arc4random_uniform: a ChaCha20 keystream
// keyed from the kernel's getrandom.
//
// The generator makes 16 blocks (1 KiB) of keystream at a time under its
// key and at once replaces the key and nonce by the first 44 bytes of that
// keystream, so no earlier output can be recomputed from the state; bytes
// handed out are wiped from the buffer. After about 1 MiB of output the
// key is stirred with 44 fresh bytes from the kernel.
//
// A forked child must not repeat its parent's stream. The state lives in a
// page of its own marked MADV_WIPEONFORK, which a child sees zeroed, and
// it records the pid that seeded it: either difference reseeds. The pid
// check covers kernels without WIPEONFORK (before 4.14) and emulators that
// ignore the advice; the page covers a pid reused by a descendant. The
// cost is one getpid call per request. When no page can be mapped the
// state sits in static storage and the pid check alone remains.
//
// arc4random_uniform draws until the value falls in the largest multiple
// of the bound below 2^32, so every residue is equally likely; it needs
// fewer than two draws on average for any bound.
#include <errno.h>
#include <sys/mman.h>
#include <unistd.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "random/random.h"
#include "string/string_routines.h"

namespace keel {
namespace {

constexpr int advise_wipe_on_fork = 18;  // MADV_WIPEONFORK
constexpr size_t keystream_blocks = 16;
constexpr size_t rekey_bytes = sizeof(chacha20_key);
constexpr uint32_t refills_per_reseed = 1024;

struct generator_state {
    chacha20_key key;
    unsigned char keystream[64 * keystream_blocks];
    uint32_t available;    // unused bytes at the end of keystream
    uint32_t refills_left; // until the kernel stirs the key again
    pid_t seeded_by;
    uint32_t ready;        // 0 in a new or wiped page
};
static_assert(rekey_bytes == 44);
static_assert(sizeof(generator_state) <= 4096);

constinit generator_state *state = nullptr;
constinit generator_state static_state = {};

generator_state *find_state() {
    if (state != nullptr) return state;
    int saved = errno;
    void *page = kernel::mmap2(nullptr, sizeof(generator_state), PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        state = &static_state;
    } else {
        kernel::madvise(page, sizeof(generator_state), advise_wipe_on_fork);
        state = static_cast<generator_state *>(page);
    }
    errno = saved;
    return state;
}

// Stirs fresh kernel bytes into the key and drops buffered keystream,
// which a parent may also hold.
void reseed(generator_state *s, pid_t pid) {
    int saved = errno;
    unsigned char fresh[rekey_bytes];
    // Waits for the kernel's pool; only a kernel without getrandom (before
    // Linux 3.17) leaves the fallback to fill in.
    size_t done = kernel_random_bytes(fresh, sizeof fresh, 0);
    if (done < sizeof fresh) name_random_bytes(fresh + done, sizeof fresh - done);
    auto *key = reinterpret_cast<unsigned char *>(&s->key);
    for (size_t i = 0; i < sizeof fresh; ++i) key[i] ^= fresh[i];
    keel::explicit_bzero(fresh, sizeof fresh);
    keel::explicit_bzero(s->keystream, sizeof s->keystream);
    s->available = 0;
    s->refills_left = refills_per_reseed;
    s->seeded_by = pid;
    s->ready = 1;
    errno = saved;
}

void refill(generator_state *s) {
    if (s->refills_left == 0) reseed(s, s->seeded_by);
    --s->refills_left;
    for (uint32_t block = 0; block < keystream_blocks; ++block)
        chacha20_block(s->key, block, s->keystream + 64 * block);
    keel::memcpy(&s->key, s->keystream, rekey_bytes);
    keel::explicit_bzero(s->keystream, rekey_bytes);
    s->available = sizeof s->keystream - rekey_bytes;
}

}  // namespace

void arc4random_buf(void *buffer, size_t n) {
    generator_state *s = find_state();
    pid_t pid = kernel::getpid();
    if (s->ready == 0 || s->seeded_by != pid) reseed(s, pid);
    auto *out = static_cast<unsigned char *>(buffer);
    while (n > 0) {
        if (s->available == 0) refill(s);
        size_t take = n < s->available ? n : s->available;
        unsigned char *from = s->keystream + sizeof s->keystream - s->available;
        keel::memcpy(out, from, take);
        keel::explicit_bzero(from, take);
        s->available -= static_cast<uint32_t>(take);
        out += take;
        n -= take;
    }
}

uint32_t arc4random() {
    uint32_t value;
    keel::arc4random_buf(&value, sizeof value);
    return value;
}

uint32_t arc4random_uniform(uint32_t bound) {
    if (bound < 2) return 0;
    // 2^32 mod bound: the values below it are the ones a plain modulo
    // would favour.
    uint32_t least = (0u - bound) % bound;
    for (;;) {
        uint32_t value = keel::arc4random();
        if (value >= least) return value % bound;
    }
}

}  // namespace keel

KEEL_EXPORT(arc4random)
KEEL_EXPORT(arc4random_buf)
KEEL_EXPORT(arc4random_uniform)
