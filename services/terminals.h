// Terminals and pseudo-terminals as seen from the rest of the image.
#pragma once

namespace keel {
// 1 for a terminal, else 0; errno is left as it was.
int isatty(int fd);
char *ptsname(int fd);
int unlockpt(int fd);
int getpt();
int posix_openpt(int flags);
}  // namespace keel
