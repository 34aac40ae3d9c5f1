// <dlfcn.h> for static programs: nothing can be loaded, and the image
// keeps no symbol table, so every lookup fails, each with a message for
// dlerror that names what was asked for. dlopen(NULL) still gives a
// handle, as programs use it to probe for their own symbols.

#include <dlfcn.h>

#include "format/format_output.h"
#include "internal/export.h"

namespace keel {

namespace {
// The program's own handle: any address unlike null and RTLD_NEXT.
constinit char program_handle;
constinit char message[256];
constinit bool message_pending = false;

template <typename... Values>
void set_message(const char *format, Values... values) {
    keel::snprintf(message, sizeof message, format, values...);
    message_pending = true;
}
}  // namespace

void *dlopen(const char *file, int) {
    if (file == nullptr) return &program_handle;
    set_message("%s: dynamic loading is not supported (keel programs are static)", file);
    return nullptr;
}

void *dlsym(void *handle, const char *name) {
    if (handle != &program_handle && handle != RTLD_DEFAULT && handle != RTLD_NEXT)
        set_message("dlsym: invalid handle");
    else
        set_message("%s: symbol not found (keel programs are static)", name != nullptr ? name : "(null)");
    return nullptr;
}

int dlclose(void *handle) {
    if (handle == &program_handle) return 0;
    set_message("dlclose: invalid handle");
    return 1;
}

char *dlerror() {
    if (!message_pending) return nullptr;
    message_pending = false;
    return message;
}

int dladdr(const void *, Dl_info *) { return 0; }

}  // namespace keel

KEEL_EXPORT(dlopen)
KEEL_EXPORT(dlsym)
KEEL_EXPORT(dlclose)
KEEL_EXPORT(dlerror)
KEEL_EXPORT(dladdr)
