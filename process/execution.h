// Program execution and waiting as seen from the rest of the image.
#pragma once

#include <sys/types.h>

struct rusage;

namespace keel {
int execv(const char *path, char *const argv[]);
int execl(const char *path, const char *argument, ...);
int execle(const char *path, const char *argument, ...);
int execvp(const char *file, char *const argv[]);
int execlp(const char *file, const char *argument, ...);
int execvpe(const char *file, char *const argv[], char *const envp[]);
int execlp_env(const char *file, const char *argument, ...);

pid_t wait(int *status);
pid_t wait3(int *status, int options, struct rusage *usage);
pid_t waitpid(pid_t pid, int *status, int options);

int system(const char *command);
int daemon(int nochdir, int noclose);
}  // namespace keel
