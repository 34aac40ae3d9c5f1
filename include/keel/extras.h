/* keel's own interfaces beyond ISO C and POSIX: start-up data and the
   internal routines that are exported at fixed addresses. */
#ifndef KEEL_EXTRAS_H
#define KEEL_EXTRAS_H

#include <keel/defs.h>
#include <stdint.h>
#include <sys/types.h>

KEEL_BEGIN_DECLS

/* From the auxiliary vector at start-up: AT_PAGESZ and its log2. */
extern unsigned page_size;
extern int page_shift;

/* open, then set close-on-exec on the descriptor (not reported if that
   second step fails). */
int open_close_on_exec(const char *path, int flags, mode_t mode);

/* Kernel calls with no standard header of their own. */
int capget(void *header, void *data);
int capset(void *header, const void *data);
int init_module(void *image, unsigned long length, const char *params);
int delete_module(const char *name, unsigned int flags);
int kexec_load(unsigned long entry, unsigned long count, void *segments,
               unsigned long flags);
int getdents64(int fd, void *buf, unsigned int count);

/* Software arithmetic; a zero divisor raises SIGFPE. */
unsigned count_leading_zeros32(uint32_t x);

/* The heap's block record. Every block starts with the first four words
   (16 bytes); the caller's area follows them. A free block also keeps
   its two free-list links in the first 8 bytes of that area. Walk every
   block in address order with
     for (b = heap_sentinel.next; b != &heap_sentinel; b = b->next)
   and the free blocks with free_next from the sentinel. */
#define BLOCK_IN_USE 0u
#define BLOCK_FREE 1u
#define BLOCK_SENTINEL 2u
#define BLOCK_HEADER_SIZE 16u

struct heap_block {
    uint32_t kind;                  /* BLOCK_IN_USE, BLOCK_FREE, BLOCK_SENTINEL */
    uint32_t size;                  /* whole block, header included */
    struct heap_block *next;        /* address list, upwards */
    struct heap_block *prev;        /* address list, downwards */
    struct heap_block *free_next;   /* free list (free blocks only) */
    struct heap_block *free_prev;
};
KEEL_STATIC_ASSERT(sizeof(struct heap_block) == 24, "heap_block is six words");
KEEL_STATIC_ASSERT(__builtin_offsetof(struct heap_block, free_next) ==
                       BLOCK_HEADER_SIZE,
                   "the free links follow the 16-byte header");

/* Head and tail of both lists; kind BLOCK_SENTINEL, size 0. */
extern struct heap_block heap_sentinel;
/* Hand out c bytes (header included, a multiple of 16) from the start of
   the free block b; returns the caller's pointer, b + 16. */
void *heap_take_block(struct heap_block *b, uint32_t c);
/* Make b free and merge it with touching free neighbours; returns the
   free block that now contains it. */
struct heap_block *heap_release_block(struct heap_block *b);

KEEL_END_DECLS

#endif
