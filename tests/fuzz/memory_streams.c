/* fmemopen and open_memstream under sequences of writes, reads, seeks,
   flushes and tells, against a model of a memory stream: a block (fixed,
   or growing for open_memstream), its content length, the stream's
   position, the bytes written but not yet flushed, and the end-of-file
   and error indicators. Data reaches the block at a flush (fflush, fseek,
   a read after writing, fclose); a fixed block takes what fits and the
   rest is dropped with the error indicator set; a stream opened "r"
   refuses writes and one opened "w" or "a" refuses reads (EBADF); "a"
   writes at the content's end. After every operation the results, the
   position and the indicators must agree with the model, and after every
   flush the caller's block (or open_memstream's buffer and size) too.
   FUZZ_TRACE=1 in the environment prints each step beside the model. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "replay.h"

#define BLOCK_MAX 96

struct model {
    unsigned char mem[1024]; /* the block as it should be */
    size_t size;             /* a fixed block's size */
    size_t end;              /* content length */
    long pos;                /* the stream's position */
    unsigned char pending[1024];
    size_t npending;
    int eof, err;
    int append, grows, no_reads, no_writes;
    size_t shown; /* open_memstream's *sizep */
};

/* Pending bytes into the block; 0, or -1 when some were refused. */
static int model_flush(struct model *m) {
    if (m->npending == 0) return 0;
    size_t n = m->npending;
    m->npending = 0;
    if (m->no_writes) {
        m->err = 1;
        m->pos -= (long)n;
        return -1;
    }
    size_t start = m->append ? m->end : (size_t)m->pos - n;
    size_t taken = n;
    if (m->grows) {
        if (start > m->end) memset(m->mem + m->end, 0, start - m->end);
    } else {
        size_t room = start < m->size ? m->size - start : 0;
        if (taken > room) taken = room;
    }
    if (taken != 0) { /* a refused write changes nothing */
        memcpy(m->mem + start, m->pending, taken);
        if (start + taken > m->end) m->end = start + taken;
        if (m->grows || m->end < m->size) m->mem[m->end] = 0;
        if (m->grows) m->shown = start + taken;
    }
    m->pos -= (long)(n - taken);
    if (m->append && taken != 0) m->pos = (long)(start + taken);
    if (taken < n) {
        m->err = 1;
        return -1;
    }
    return 0;
}

static const char *const modes[] = {"r", "r+", "w", "w+", "a", "a+", "memstream"};

static void fuzz_one(const unsigned char *data, size_t size) {
    struct fuzz_input in = {data, size};
    static struct model m;
    memset(&m, 0, sizeof m);
    unsigned kind = fuzz_below(&in, 7);
    const char *mode = modes[kind];
    static unsigned char block[BLOCK_MAX + 1];
    char *buffer = NULL;
    size_t buffer_size = 0;
    int own = 0;
    FILE *f;
    if (kind == 6) {
        m.grows = m.no_reads = 1;
        f = open_memstream(&buffer, &buffer_size);
    } else {
        m.size = 1 + fuzz_below(&in, BLOCK_MAX);
        own = fuzz_below(&in, 4) == 0;
        for (size_t i = 0; i < m.size; i++) block[i] = (unsigned char)fuzz_below(&in, 4) * 'a' / 2;
        memcpy(m.mem, own ? (unsigned char[BLOCK_MAX]){0} : block, m.size);
        m.no_writes = mode[0] == 'r' && mode[1] != '+';
        m.no_reads = mode[0] != 'r' && mode[1] != '+';
        m.append = mode[0] == 'a';
        if (mode[0] == 'r') {
            m.end = own ? 0 : m.size;
        } else if (mode[0] == 'w') {
            m.mem[0] = 0;
        } else {
            while (m.end < m.size && m.mem[m.end] != 0) m.end++;
        }
        m.pos = m.append ? (long)m.end : 0;
        f = fmemopen(own ? NULL : block, m.size, mode);
    }
    FUZZ_CHECK(f != NULL);
    if (f == NULL) return;
    if (getenv("FUZZ_TRACE")) printf("mode %s size %zu own %d\n", mode, m.size, own);

    for (unsigned step = 0; step < 48 && in.left != 0; step++) {
        unsigned op = fuzz_below(&in, 8);
        switch (op) {
        case 0:
        case 1: { /* fwrite (or fputc) of bytes from the input */
            unsigned char bytes[24];
            unsigned n = fuzz_below(&in, op == 0 ? 24 : 2);
            for (unsigned i = 0; i < n; i++) bytes[i] = (unsigned char)('A' + fuzz_below(&in, 26));
            if (op == 1 && n == 1) {
                FUZZ_CHECK(fputc(bytes[0], f) == bytes[0]);
            } else {
                FUZZ_CHECK(fwrite(bytes, 1, n, f) == n);
            }
            memcpy(m.pending + m.npending, bytes, n);
            m.npending += n;
            m.pos += n;
            break;
        }
        case 2: { /* fread */
            unsigned char bytes[40];
            unsigned n = fuzz_below(&in, 40);
            size_t got = fread(bytes, 1, n, f);
            size_t want = 0;
            if (n != 0 && model_flush(&m) == 0) {
                if (m.no_reads) {
                    m.err = 1;
                } else {
                    size_t left = (size_t)m.pos < m.end ? m.end - (size_t)m.pos : 0;
                    want = n < left ? n : left;
                    if (want < n) m.eof = 1;
                    FUZZ_CHECK(got != want || memcmp(bytes, m.mem + m.pos, want) == 0);
                    m.pos += (long)want;
                }
            }
            FUZZ_CHECK(got == want);
            if (getenv("FUZZ_TRACE")) printf("fread %u: got %zu, want %zu\n", n, got, want);
            break;
        }
        case 3: { /* fseek */
            int whence = (int)fuzz_below(&in, 3);
            long offset = (long)fuzz_below(&in, 2 * BLOCK_MAX + 20) - BLOCK_MAX - 10;
            int r = fseek(f, offset, whence);
            int want = -1;
            if (model_flush(&m) == 0) {
                long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m.pos : (long)m.end;
                long target = base + offset;
                if (target >= 0 && (m.grows || (size_t)target <= m.size)) {
                    want = 0;
                    m.pos = target;
                    m.eof = 0;
                    if (m.grows) m.shown = (size_t)target < m.end ? (size_t)target : m.end;
                } else {
                    FUZZ_CHECK(errno == EINVAL);
                }
            }
            FUZZ_CHECK(r == want);
            break;
        }
        case 4: /* fflush */
            FUZZ_CHECK(fflush(f) == model_flush(&m));
            break;
        case 5: /* clearerr */
            clearerr(f);
            m.eof = m.err = 0;
            break;
        default: /* ftell alone */
            break;
        }
        if (getenv("FUZZ_TRACE"))
            printf("op %u: pos %ld/%ld end %zu pending %zu eof %d err %d\n", op, (long)ftell(f), m.pos, m.end, m.npending, m.eof, m.err);
        FUZZ_CHECK(ftell(f) == m.pos);
        FUZZ_CHECK(!feof(f) == !m.eof);
        FUZZ_CHECK(!ferror(f) == !m.err);
        if (m.npending != 0) continue;
        /* Nothing pending: the caller sees the block as the model has it. */
        if (m.grows) {
            FUZZ_CHECK(buffer_size == m.shown);
            FUZZ_CHECK(memcmp(buffer, m.mem, m.end + 1) == 0);
        } else if (!own) {
            FUZZ_CHECK(memcmp(block, m.mem, m.size) == 0);
        }
    }
    int want = model_flush(&m);
    FUZZ_CHECK(fclose(f) == want);
    if (m.grows) {
        FUZZ_CHECK(buffer_size == m.shown && memcmp(buffer, m.mem, m.end + 1) == 0);
        free(buffer);
    } else if (!own) {
        FUZZ_CHECK(memcmp(block, m.mem, m.size) == 0);
    }
}
