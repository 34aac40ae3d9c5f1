// Error and signal texts as seen from keel's own code (perror, zlib).
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace keel {
extern const char *const error_messages[134];
extern const uint32_t error_message_count;
extern const char *const signal_descriptions[64];
extern const char *const signal_abbreviations[64];

// A constant text, or "error N" / "Signal N" / "Real-time signal N" in a
// static buffer overwritten by the next such call.
char *strerror(int errnum);
char *strsignal(int sig);
// strerror_r in GNU's form (the text's address) and in the XSI form (0,
// ERANGE or EINVAL; public as __xpg_strerror_r).
char *strerror_r(int errnum, char *buf, size_t size);
int xsi_strerror_r(int errnum, char *buf, size_t size);
}  // namespace keel
