// The environment as seen from keel's own code (the exec family reads PATH
// through getenv and hands environ to execve).
#pragma once

namespace keel {
char *getenv(const char *name);
int setenv(const char *name, const char *value, int overwrite);
int putenv(const char *string);
int unsetenv(const char *name);
int clearenv();
// Stores entry (a heap string name=value that the environment then owns
// for good) in place of the first entry whose first compare_length bytes
// equal entry's, or appends it. Without overwrite an existing entry wins
// and entry is released. 0, or -1 when the array cannot grow.
int environ_insert(char *entry, int compare_length, int overwrite);
}  // namespace keel
