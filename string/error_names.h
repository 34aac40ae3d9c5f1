// Error and signal texts as seen from keel's own code (perror, zlib).
#pragma once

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
}  // namespace keel
