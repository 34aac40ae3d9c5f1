// Start-up and exit, as seen from the rest of the image.
#pragma once

#include <stdint.h>

#ifndef KEEL_VERSION
#define KEEL_VERSION "0.1.0"
#endif

namespace keel {
[[noreturn]] void runtime_start(uint32_t *initial_stack) asm("runtime_start");
[[noreturn]] void exit(int status);
int atexit(void (*function)());
int on_exit(void (*function)(int, void *), void *argument);
// Refuses (exit 127, one line on stderr) a client whose "keel" note asks for
// more export slots or data than this image has; returns the client's
// traits (0 without them).
uint32_t check_client_needs(const void *program_headers, uint32_t count, const char *program);
// The kernel's auxiliary vector (type, value pairs up to type 0), as
// start-up found it: getauxval reads it, and so does the random bytes'
// fallback (AT_RANDOM) when the kernel offers no getrandom.
extern const uint32_t *auxiliary_vector;
// The value of the vector's entry of this type; 0 when there is none.
uint32_t auxiliary_value(uint32_t type);
// argv[0] as start-up found it (null before), for messages that cannot
// rely on anything the program may have changed.
extern const char *program_name;
// Client traits: its ftell is a call into the image, so the standard
// streams need not know their offsets before main.
constexpr uint32_t CLIENT_CALLS_FTELL = 1;
// It reads program_invocation_short_name: start-up fills that in.
constexpr uint32_t CLIENT_READS_SHORT_NAME = 2;
// The part of a path after its last '/' (the path itself without one).
char *path_last_part(char *path);
}  // namespace keel
