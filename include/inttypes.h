/* Format macros for the exact-width types and the intmax_t conversions.
   On 32-bit ARM EABI: 8/16/32-bit types and pointers are int-sized
   (promoted to int in variadic calls), 64-bit types are long long. */
#ifndef KEEL_INTTYPES_H
#define KEEL_INTTYPES_H

#include <keel/defs.h>
#include <stdint.h>

/* Length prefix for 64-bit types, which are long long here. String-literal pasting turns PRId64
   into "lld", so printf("%" PRId64, x) reads eight bytes from the argument list. */
#define KEEL_PRI64 "ll"
/* Empty prefix because pointer-sized integers are passed as int, as the file's ABI note states, so
   PRIxPTR is plain "x". */
#define KEEL_PRIPTR ""

/* The 8- and 16-bit types are promoted to int in a variadic call, so they print with a bare
   conversion: an int8_t of -5 arrives as int -5 and "%d" gives "-5". */
#define PRId8 "d"
#define PRId16 "d"
#define PRId32 "d"
#define PRId64 KEEL_PRI64 "d"
#define PRIi8 "i"
#define PRIi16 "i"
#define PRIi32 "i"
#define PRIi64 KEEL_PRI64 "i"
#define PRIo8 "o"
#define PRIo16 "o"
#define PRIo32 "o"
#define PRIo64 KEEL_PRI64 "o"
#define PRIu8 "u"
#define PRIu16 "u"
#define PRIu32 "u"
#define PRIu64 KEEL_PRI64 "u"
#define PRIx8 "x"
#define PRIx16 "x"
#define PRIx32 "x"
#define PRIx64 KEEL_PRI64 "x"
#define PRIX8 "X"
#define PRIX16 "X"
#define PRIX32 "X"
#define PRIX64 KEEL_PRI64 "X"

/* Each least-width macro reuses the exact-width one. That is correct only while stdint.h gives
   every least-width type the same width as its exact counterpart. */
#define PRIdLEAST8 PRId8
#define PRIdLEAST16 PRId16
#define PRIdLEAST32 PRId32
#define PRIdLEAST64 PRId64
#define PRIiLEAST8 PRIi8
#define PRIiLEAST16 PRIi16
#define PRIiLEAST32 PRIi32
#define PRIiLEAST64 PRIi64
#define PRIoLEAST8 PRIo8
#define PRIoLEAST16 PRIo16
#define PRIoLEAST32 PRIo32
#define PRIoLEAST64 PRIo64
#define PRIuLEAST8 PRIu8
#define PRIuLEAST16 PRIu16
#define PRIuLEAST32 PRIu32
#define PRIuLEAST64 PRIu64
#define PRIxLEAST8 PRIx8
#define PRIxLEAST16 PRIx16
#define PRIxLEAST32 PRIx32
#define PRIxLEAST64 PRIx64
#define PRIXLEAST8 PRIX8
#define PRIXLEAST16 PRIX16
#define PRIXLEAST32 PRIX32
#define PRIXLEAST64 PRIX64

/* The fast 8-bit type is a char; the fast 16- and 32-bit types are int. */
#define PRIdFAST8 "d"
#define PRIdFAST16 "d"
#define PRIdFAST32 "d"
#define PRIdFAST64 PRId64
#define PRIiFAST8 "i"
#define PRIiFAST16 "i"
#define PRIiFAST32 "i"
#define PRIiFAST64 PRIi64
#define PRIoFAST8 "o"
#define PRIoFAST16 "o"
#define PRIoFAST32 "o"
#define PRIoFAST64 PRIo64
#define PRIuFAST8 "u"
#define PRIuFAST16 "u"
#define PRIuFAST32 "u"
#define PRIuFAST64 PRIu64
#define PRIxFAST8 "x"
#define PRIxFAST16 "x"
#define PRIxFAST32 "x"
#define PRIxFAST64 PRIx64
#define PRIXFAST8 "X"
#define PRIXFAST16 "X"
#define PRIXFAST32 "X"
#define PRIXFAST64 PRIX64

/* intmax_t is long long, so the MAX macros are the 64-bit ones, and PRIuMAX becomes "llu". */
#define PRIdMAX PRId64
#define PRIiMAX PRIi64
#define PRIoMAX PRIo64
#define PRIuMAX PRIu64
#define PRIxMAX PRIx64
#define PRIXMAX PRIX64

#define PRIdPTR KEEL_PRIPTR "d"
#define PRIiPTR KEEL_PRIPTR "i"
#define PRIoPTR KEEL_PRIPTR "o"
#define PRIuPTR KEEL_PRIPTR "u"
#define PRIxPTR KEEL_PRIPTR "x"
#define PRIXPTR KEEL_PRIPTR "X"

/* Input conversions name the exact width of the object written. */
#define SCNd8 "hhd"
/* Unlike printf, scanf writes through the pointer, so the prefix must match the object. "%hd"
   stores two bytes into an int16_t, where "%d" would store four and overwrite whatever follows it. */
#define SCNd16 "hd"
#define SCNd32 "d"
#define SCNd64 KEEL_PRI64 "d"
#define SCNi8 "hhi"
#define SCNi16 "hi"
#define SCNi32 "i"
#define SCNi64 KEEL_PRI64 "i"
#define SCNo8 "hho"
#define SCNo16 "ho"
#define SCNo32 "o"
#define SCNo64 KEEL_PRI64 "o"
#define SCNu8 "hhu"
#define SCNu16 "hu"
#define SCNu32 "u"
#define SCNu64 KEEL_PRI64 "u"
#define SCNx8 "hhx"
#define SCNx16 "hx"
#define SCNx32 "x"
#define SCNx64 KEEL_PRI64 "x"

#define SCNdLEAST8 SCNd8
#define SCNdLEAST16 SCNd16
#define SCNdLEAST32 SCNd32
#define SCNdLEAST64 SCNd64
#define SCNiLEAST8 SCNi8
#define SCNiLEAST16 SCNi16
#define SCNiLEAST32 SCNi32
#define SCNiLEAST64 SCNi64
#define SCNoLEAST8 SCNo8
#define SCNoLEAST16 SCNo16
#define SCNoLEAST32 SCNo32
#define SCNoLEAST64 SCNo64
#define SCNuLEAST8 SCNu8
#define SCNuLEAST16 SCNu16
#define SCNuLEAST32 SCNu32
#define SCNuLEAST64 SCNu64
#define SCNxLEAST8 SCNx8
#define SCNxLEAST16 SCNx16
#define SCNxLEAST32 SCNx32
#define SCNxLEAST64 SCNx64

#define SCNdFAST8 "hhd"
/* The fast 16-bit type is int, so its input conversion writes a full int with "d" instead of the
   "h" used for int16_t. The 8-bit one keeps "hh" because it is a char. */
#define SCNdFAST16 "d"
#define SCNdFAST32 "d"
#define SCNdFAST64 SCNd64
#define SCNiFAST8 "hhi"
#define SCNiFAST16 "i"
#define SCNiFAST32 "i"
#define SCNiFAST64 SCNi64
#define SCNoFAST8 "hho"
#define SCNoFAST16 "o"
#define SCNoFAST32 "o"
#define SCNoFAST64 SCNo64
#define SCNuFAST8 "hhu"
#define SCNuFAST16 "u"
#define SCNuFAST32 "u"
#define SCNuFAST64 SCNu64
#define SCNxFAST8 "hhx"
#define SCNxFAST16 "x"
#define SCNxFAST32 "x"
#define SCNxFAST64 SCNx64

#define SCNdMAX SCNd64
#define SCNiMAX SCNi64
#define SCNoMAX SCNo64
#define SCNuMAX SCNu64
#define SCNxMAX SCNx64

/* Same empty prefix as for output, so SCNxPTR stores an int-sized value. */
#define SCNdPTR KEEL_PRIPTR "d"
#define SCNiPTR KEEL_PRIPTR "i"
#define SCNoPTR KEEL_PRIPTR "o"
#define SCNuPTR KEEL_PRIPTR "u"
#define SCNxPTR KEEL_PRIPTR "x"

typedef struct {
    intmax_t quot;
    intmax_t rem;
} imaxdiv_t;

KEEL_BEGIN_DECLS
/* As llabs and lldiv: intmax_t is long long. */
intmax_t imaxabs(intmax_t value);
/* The quotient truncates toward zero, and quot * denominator + rem equals numerator: 7 divided by
   -2 gives quot -3 and rem 1. */
imaxdiv_t imaxdiv(intmax_t numerator, intmax_t denominator);
/* Same rules as strtoll/strtoull: clamped to the range with ERANGE. */
intmax_t strtoimax(const char *s, char **end, int base);
uintmax_t strtoumax(const char *s, char **end, int base);
KEEL_END_DECLS

#endif
