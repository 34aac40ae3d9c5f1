// The stream layer as seen from the rest of the image.
#pragma once

#include <stdio.h>

namespace keel {
void streams_init();
int fflush(FILE *stream);

// Used by the mount-table reader and the kernel-log writer.
extern FILE *stderr;
size_t stream_write(const void *src, size_t n, FILE *stream);
FILE *fopen(const char *path, const char *mode);
int fclose(FILE *stream);
char *fgets(char *s, int n, FILE *stream);
int fgetc(FILE *stream);
int ferror(FILE *stream);
void perror(const char *s);
}  // namespace keel
