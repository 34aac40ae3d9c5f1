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

/* Signals: the core of signal and sysv_signal. Installs handler with the
   given flags and an empty mask; gives the previous handler, or SIG_ERR. */
void (*set_signal_handler(int signal, void (*handler)(int), unsigned flags))(int);
/* execvp with the environment given after the argument list's null. */
int execlp_env(const char *file, const char *argument, ...);

KEEL_END_DECLS

#endif
