/* Path names split in POSIX's way: both functions may write into path
   (cutting trailing slashes) and may return a static ".". */
#ifndef KEEL_LIBGEN_H
#define KEEL_LIBGEN_H

#include <keel/defs.h>

KEEL_BEGIN_DECLS
/* The last part: "usr" of "/usr/", "/" of "/", "." of "". */
char *basename(char *path);
/* All before the last part: "/usr" of "/usr/lib", "." of "lib" and of "",
   "/" of "/" and of "/usr". */
char *dirname(char *path);
KEEL_END_DECLS

#endif
