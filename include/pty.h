/* Pseudo-terminal pairs and processes on them. */
#ifndef KEEL_PTY_H
#define KEEL_PTY_H

#include <keel/defs.h>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <termios.h>

KEEL_BEGIN_DECLS
/* A master and slave pair; name (at least 32 bytes) receives the
   slave's path, attributes and size set the slave when not null. */
int openpty(int *master, int *slave, char *name, const struct termios *attributes,
            const struct winsize *size);
/* openpty and fork: the child runs on the slave as its controlling
   terminal (0 in the child, the child's id in the parent). */
pid_t forkpty(int *master, char *name, const struct termios *attributes,
              const struct winsize *size);
/* Makes fd the caller's controlling terminal (in a new session) and its
   standard input, output and error; closes fd. Also in utmp.h. */
int login_tty(int fd);
KEEL_END_DECLS

#endif
