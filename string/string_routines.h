// The memory and string routines as seen from keel's own code.
#pragma once

#include <stddef.h>

namespace keel {
// Byte blocks.
void *memcpy(void *dst, const void *src, size_t n);
void *memmove(void *dst, const void *src, size_t n);
void *memset(void *s, int c, size_t n);
void bzero(void *s, size_t n);
void bcopy(const void *src, void *dst, size_t n);
int ffs(int bits);
int ffsll(long long bits);
// Clears secrets: never removed as a dead store.
void explicit_bzero(void *s, size_t n);
int memcmp(const void *a, const void *b, size_t n);
void *memccpy(void *dst, const void *src, int c, size_t n);
void *memchr(const void *s, int c, size_t n);
void *memrchr(const void *s, int c, size_t n);
void *memmem(const void *hay, size_t hlen, const void *needle, size_t nlen);
// Swaps the n bytes at a with the n bytes at b (the sort's element swap).
void exchange_bytes(void *a, void *b, size_t n);

// Lengths and copies.
size_t strlen(const char *s);
size_t strnlen(const char *s, size_t maxlen);
char *strcpy(char *dst, const char *src);
char *strcat(char *dst, const char *src);
char *strncpy(char *dst, const char *src, size_t n);
char *strncat(char *dst, const char *src, size_t n);
size_t strlcpy(char *dst, const char *src, size_t size);
size_t strlcat(char *dst, const char *src, size_t size);
void *mempcpy(void *dst, const void *src, size_t n);
char *stpcpy(char *dst, const char *src);
char *stpncpy(char *dst, const char *src, size_t n);

// Comparisons.
int strcmp(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
int strcasecmp(const char *a, const char *b);
int strncasecmp(const char *a, const char *b, size_t n);
int strverscmp(const char *a, const char *b);

// Searches.
char *strchr(const char *s, int c);
char *strchrnul(const char *s, int c);
char *strrchr(const char *s, int c);
char *strstr(const char *hay, const char *needle);
char *strcasestr(const char *hay, const char *needle);
// Length of the prefix of s whose bytes are in set (stop 0) or not in set
// (stop 1).
size_t string_span(const char *s, const char *set, int stop);
size_t strspn(const char *s, const char *accept);
size_t strcspn(const char *s, const char *reject);
char *strpbrk(const char *s, const char *set);

// Tokens.
char *strsep(char **cursor, const char *delim);
char *strtok(char *s, const char *delim);
char *strtok_r(char *s, const char *delim, char **save);

// Heap copies.
char *strdup(const char *s);
char *strndup(const char *s, size_t n);
}  // namespace keel
