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

/* Software arithmetic; a zero divisor raises SIGFPE. If the signal is
   ignored or its handler returns, the quotient is 0 and nothing is written
   through a remainder pointer; remainder_u64 and remainder_s64 return 0.
   Remainder pointers may be null. count_leading_zeros32(0) is 31. */
unsigned count_leading_zeros32(uint32_t x);
uint32_t divide_u32(uint32_t dividend, uint32_t divisor, uint32_t *remainder);
uint64_t divmod_u64(uint64_t dividend, uint64_t divisor, uint64_t *remainder);
uint64_t divide_u64(uint64_t dividend, uint64_t divisor);
uint64_t remainder_u64(uint64_t dividend, uint64_t divisor);
int64_t divide_s64(int64_t dividend, int64_t divisor);
int64_t remainder_s64(int64_t dividend, int64_t divisor);

KEEL_END_DECLS

#endif
