// Random bytes from the kernel: getentropy, and the bytes temporary names
// are made of, which must come even before /dev is mounted and on kernels
// older than getrandom (3.17).
//
// name_random_bytes asks getrandom without blocking. When the kernel has
// no getrandom (ENOSYS) or its pool is not ready yet (EAGAIN, early
// boot), the bytes come from ChaCha20 keyed with the 16 bytes the kernel
// put on the start-up stack (AT_RANDOM, new with every exec) and the
// real-time and monotonic clocks, with the pid and a call counter as the
// nonce: a forked child shares AT_RANDOM and the counter with its parent
// but not its pid. Those bytes are unpredictable enough for names made
// with O_EXCL; keys belong to arc4random and getentropy, which wait for
// the kernel.
#include <errno.h>
#include <sys/auxv.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "random/random.h"
#include "startup/startup.h"
#include "string/string_routines.h"
#include "syscalls/time_calls.h"

namespace keel {
namespace {

constexpr size_t getentropy_limit = 256;

constinit uint32_t fallback_calls = 0;

// The 16 AT_RANDOM bytes as words, or zeros when the kernel gave none.
void start_random_words(uint32_t words[4]) {
    for (int i = 0; i < 4; ++i) words[i] = 0;
    const void *start_random_bytes = reinterpret_cast<const void *>(auxiliary_value(AT_RANDOM));
    if (start_random_bytes != nullptr) keel::memcpy(words, start_random_bytes, 16);
}

void fallback_bytes(unsigned char *out, size_t n) {
    chacha20_key key{};
    start_random_words(key.key);
    timespec now{};
    keel::clock_gettime(CLOCK_REALTIME, &now);
    key.key[4] = static_cast<uint32_t>(now.tv_sec);
    key.key[5] = static_cast<uint32_t>(now.tv_nsec);
    keel::clock_gettime(CLOCK_MONOTONIC, &now);
    key.key[6] = static_cast<uint32_t>(now.tv_sec);
    key.key[7] = static_cast<uint32_t>(now.tv_nsec);
    key.nonce[0] = static_cast<uint32_t>(kernel::getpid());
    key.nonce[1] = ++fallback_calls;
    unsigned char block[64];
    for (uint32_t counter = 0; n > 0; ++counter) {
        chacha20_block(key, counter, block);
        size_t take = n < sizeof block ? n : sizeof block;
        keel::memcpy(out, block, take);
        out += take;
        n -= take;
    }
    keel::explicit_bzero(block, sizeof block);
    keel::explicit_bzero(&key, sizeof key);
}

}  // namespace

size_t kernel_random_bytes(void *buffer, size_t n, unsigned flags) {
    auto *out = static_cast<unsigned char *>(buffer);
    size_t done = 0;
    while (done < n) {
        ssize_t got = kernel::getrandom(out + done, n - done, flags);
        if (got > 0)
            done += static_cast<size_t>(got);
        else if (!(got < 0 && errno == EINTR))
            break;
    }
    return done;
}

void name_random_bytes(void *buffer, size_t n) {
    int saved = errno;
    size_t done = kernel_random_bytes(buffer, n, GRND_NONBLOCK);
    if (done < n) fallback_bytes(static_cast<unsigned char *>(buffer) + done, n - done);
    errno = saved;
}

int getentropy(void *buffer, size_t n) {
    if (n > getentropy_limit) {
        errno = EIO;
        return -1;
    }
    return kernel_random_bytes(buffer, n, 0) == n ? 0 : -1;
}

}  // namespace keel

KEEL_EXPORT(getentropy)
