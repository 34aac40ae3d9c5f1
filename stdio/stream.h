// The stream layer as seen from the rest of the image.
#pragma once

#include <keel/extras.h>
#include <stdarg.h>
#include <stdio.h>

namespace keel {

// The record's sizes and flag bits (the record itself is in stdio.h).
static_assert(STREAM_BUFFER_SIZE == 16416);
static_assert(STREAM_CAPACITY == 16384 && STREAM_PUSHBACK == 32);

extern FILE *stdin;
extern FILE *stdout;
extern FILE *stderr;

// Objects: the list and the standard streams (streams.cpp). The list is
// circular through the sentinel record stream_list (only its links count).
extern FILE stream_list;
FILE *stream_create(int fd, int close_on_failure);
void streams_init();

// Moving bytes (stream_io.cpp).
size_t stream_read(void *dst, size_t n, FILE *stream);
size_t stream_buffer_write(const void *src, size_t n, FILE *stream);
size_t stream_write(const void *src, size_t n, FILE *stream);
int fflush(FILE *stream);

// Front ends (stream_front_ends.cpp).
int fgetc(FILE *stream);
int getchar();
char *fgets(char *s, int n, FILE *stream);
size_t fread(void *ptr, size_t size, size_t nmemb, FILE *stream);
size_t fwrite(const void *ptr, size_t size, size_t nmemb, FILE *stream);
int ungetc(int c, FILE *stream);
int fputc(int c, FILE *stream);
int putchar(int c);
int fputs(const char *s, FILE *stream);
int puts(const char *s);
int feof(FILE *stream);
int ferror(FILE *stream);
int fileno(FILE *stream);
int vfprintf(FILE *stream, const char *format, va_list ap);
int vprintf(const char *format, va_list ap);
int fprintf(FILE *stream, const char *format, ...);
int printf(const char *format, ...);
void perror(const char *s);

// Opening, positioning and closing (stream_open.cpp).
int parse_stream_mode(const char *mode);
FILE *fopen(const char *path, const char *mode);
FILE *fdopen(int fd, const char *mode);
int fseek(FILE *stream, off_t offset, int whence);
int fclose(FILE *stream);

}  // namespace keel
