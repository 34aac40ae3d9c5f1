// Reading a fuzzer's bytes as a sequence of choices. Every target draws
// its numbers, flags and strings from here, so that one input always means
// the same case and running out of bytes just ends it with zeros.
#pragma once

#include <stddef.h>
#include <stdint.h>

class fuzz_input {
public:
    fuzz_input(const uint8_t *data, size_t size) : data_(data), left_(size) {}

    bool empty() const { return left_ == 0; }

    uint8_t byte() {
        if (left_ == 0) return 0;
        --left_;
        return *data_++;
    }

    // A number in [0, n), n > 0.
    unsigned below(unsigned n) {
        unsigned v = byte();
        if (n > 256) v = v << 8 | byte();
        return v % n;
    }

    uint32_t word() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | byte();
        return v;
    }

    uint64_t wide() { return uint64_t(word()) << 32 | word(); }

    // One of the entries of a table.
    template <class T, size_t N> const T &pick(const T (&table)[N]) { return table[below(N)]; }

    // Up to max - 1 bytes, joined from the given pieces (or raw bytes when
    // a draw says so), terminated. Returns the length.
    template <size_t N>
    size_t text(char *out, size_t max, const char *const (&pieces)[N]) {
        size_t length = 0;
        unsigned count = below(12);
        for (unsigned i = 0; i < count; ++i) {
            if (byte() < 32) {
                if (length + 1 < max) out[length++] = static_cast<char>(byte() | 1);
                continue;
            }
            for (const char *p = pick(pieces); *p && length + 1 < max; ++p) out[length++] = *p;
        }
        out[length] = 0;
        return length;
    }

private:
    const uint8_t *data_;
    size_t left_;
};

// Checks a property; a failure stops the run the way a sanitizer does, so
// the fuzzer keeps the input that broke it.
void fuzz_fail(const char *target, const char *what);
#define FUZZ_CHECK(target, condition) \
    do {                              \
        if (!(condition)) fuzz_fail(target, #condition); \
    } while (0)
