// mmap over the kernel's mmap2, and the program-break calls brk and sbrk.
// The heap maps its memory through mmap; it never moves the break.

#include <errno.h>
#include <stdint.h>
#include <sys/mman.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "memory/heap.h"

namespace keel {

namespace {
// mmap2 counts its file offset in 4096-byte units on every ARM kernel,
// whatever the page size.
constexpr unsigned mmap2_unit_shift = 12;
constexpr uint64_t mmap2_unit_mask = (uint64_t(1) << mmap2_unit_shift) - 1;

// The break as brk and sbrk last set it; 0 until the first use.
constinit uintptr_t current_break = 0;

uintptr_t kernel_break(uintptr_t wanted) {
    return static_cast<uintptr_t>(kernel::brk(reinterpret_cast<void *>(wanted)));
}
}  // namespace

void *mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset) {
    auto bits = static_cast<uint64_t>(offset);
    if (offset < 0 || (bits & mmap2_unit_mask) != 0) {
        errno = EINVAL;
        return MAP_FAILED;
    }
    // The unit number travels in 32 bits; a larger one would silently map
    // the wrong part of the file.
    uint64_t unit = bits >> mmap2_unit_shift;
    if (unit > 0xFFFFFFFFu) {
        errno = EOVERFLOW;
        return MAP_FAILED;
    }
    return kernel::mmap2(addr, length, prot, flags, fd, static_cast<unsigned long>(unit));
}

// The kernel answers a refused break with the old one rather than an
// error number, so a refusal leaves errno alone.
int brk(void *addr) {
    uintptr_t wanted = reinterpret_cast<uintptr_t>(addr);
    uintptr_t granted = kernel_break(wanted);
    if (granted != wanted) return -1;
    current_break = granted;
    return 0;
}

// Areas handed out start on a 32-byte boundary: the old break is rounded
// up first, so even sbrk(0) may move an unaligned break.
void *sbrk(intptr_t increment) {
    void *const failed = reinterpret_cast<void *>(-1);
    if (current_break == 0) current_break = kernel_break(0);
    uintptr_t base = (current_break + 31) & ~uintptr_t(31);
    uintptr_t wanted = base + static_cast<uintptr_t>(increment);
    // A growth that wraps past the top of the address space would look
    // granted to the check below.
    if (increment > 0 && wanted < base) {
        errno = ENOMEM;
        return failed;
    }
    uintptr_t granted = kernel_break(wanted);
    if (granted == static_cast<uintptr_t>(-1)) return failed;
    if (granted < wanted) {
        errno = ENOMEM;
        return failed;
    }
    current_break = granted;
    return reinterpret_cast<void *>(base);
}

}  // namespace keel

KEEL_EXPORT(mmap)
KEEL_EXPORT(brk)
KEEL_EXPORT(sbrk)
