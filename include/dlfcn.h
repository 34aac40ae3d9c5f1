/* Dynamic loading, as a static C runtime offers it: keel's programs are
   static, so dlopen of a file always fails (dlerror says why); dlopen of
   null gives a handle for the program, in which dlsym finds nothing. */
#ifndef KEEL_DLFCN_H
#define KEEL_DLFCN_H

#include <keel/defs.h>

#define RTLD_LAZY 0x0001
#define RTLD_NOW 0x0002
#define RTLD_NOLOAD 0x0004
#define RTLD_GLOBAL 0x0100
#define RTLD_LOCAL 0
#define RTLD_NODELETE 0x1000

#define RTLD_DEFAULT ((void *)0)
#define RTLD_NEXT ((void *)-1)

typedef struct {
    const char *dli_fname;
    void *dli_fbase;
    const char *dli_sname;
    void *dli_saddr;
} Dl_info;

KEEL_BEGIN_DECLS
void *dlopen(const char *file, int mode);
void *dlsym(void *handle, const char *name);
int dlclose(void *handle);
char *dlerror(void);
int dladdr(const void *address, Dl_info *info);
KEEL_END_DECLS

#endif
