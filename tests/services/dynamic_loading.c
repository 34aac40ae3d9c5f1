/* dlfcn.h as a static program has it: dlopen of a file fails with a
   message naming it, dlopen(NULL) gives a handle in which nothing is
   found, dlerror reports each failure once. Built with -ldl as plug-in
   hosts are. */
#include <dlfcn.h>
#include <string.h>

#include "../check.h"

int main(void) {
    check_case("no message before a failure");
    CHECK_PTR(dlerror(), 0);

    check_case("dlopen of a file");
    CHECK_PTR(dlopen("libfoo.so", RTLD_NOW), 0);
    char *message = dlerror();
    CHECK(message != 0 && strstr(message, "libfoo.so") != 0);
    CHECK(message != 0 && strstr(message, "not supported") != 0);
    CHECK_PTR(dlerror(), 0);

    check_case("the program's own handle");
    void *self = dlopen(0, RTLD_LAZY);
    CHECK(self != 0);
    CHECK_PTR(dlerror(), 0);
    CHECK_PTR(dlsym(self, "main"), 0);
    message = dlerror();
    CHECK(message != 0 && strstr(message, "main") != 0);
    CHECK_PTR(dlsym(RTLD_DEFAULT, "printf"), 0);
    CHECK(dlerror() != 0);
    CHECK_INT(dlclose(self), 0);
    CHECK_PTR(dlerror(), 0);

    check_case("invalid handles");
    int local;
    CHECK(dlclose(&local) != 0);
    CHECK(dlerror() != 0);
    CHECK_PTR(dlsym(&local, "x"), 0);
    message = dlerror();
    CHECK(message != 0 && strstr(message, "invalid") != 0);

    check_case("dladdr knows nothing");
    Dl_info info;
    CHECK_INT(dladdr((void *)main, &info), 0);
    return check_done();
}
