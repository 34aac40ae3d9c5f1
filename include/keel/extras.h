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

/* Stores entry (a malloc'd "name=value" that the environment keeps for
   good) over the first entry whose first compare_length bytes equal
   entry's, or appends it; without overwrite an existing entry wins and
   entry is freed. 0, or -1 when the array cannot grow. */
int environ_insert(char *entry, int compare_length, int overwrite);
/* One step of the 48-bit generator on state (least significant word
   first); returns bits 47..16 of the new state. */
uint32_t rand48_step(unsigned short state[3]);

KEEL_END_DECLS

#endif
