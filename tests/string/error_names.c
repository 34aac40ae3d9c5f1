/* strerror, strsignal and the exported text tables: every text against
   a copy kept here, generated texts for numbers without one, and the
   static buffers. */
#include <keel/extras.h>
#include <limits.h>
#include <string.h>

#include "check.h"

/* One error number paired with the text strerror and error_messages must hold for it. */
struct error_text {
    int number;
    const char *text;
};

/* Every error number with a text; the others (0, 41, 58) have none. */
static const struct error_text expected_errors[] = {
    {1, "Operation not permitted"},
    {2, "No such file or directory"},
    {3, "No such process"},
    {4, "Interrupted system call"},
    {5, "I/O error"},
    {6, "No such device or address"},
    {7, "Argument list too long"},
    {8, "Exec format error"},
    {9, "Bad file number"},
    {10, "No child processes"},
    {11, "Try again"},
    {12, "Out of memory"},
    {13, "Permission denied"},
    {14, "Bad address"},
    {15, "Block device required"},
    {16, "Device or resource busy"},
    {17, "File exists"},
    {18, "Cross-device link"},
    {19, "No such device"},
    {20, "Not a directory"},
    {21, "Is a directory"},
    {22, "Invalid argument"},
    {23, "File table overflow"},
    {24, "Too many open files"},
    {25, "Not a typewriter"},
    {26, "Text file busy"},
    {27, "File too large"},
    {28, "No space left on device"},
    {29, "Illegal seek"},
    {30, "Read-only file system"},
    {31, "Too many links"},
    {32, "Broken pipe"},
    {33, "Math argument out of domain of func"},
    {34, "Math result not representable"},
    {35, "Resource deadlock would occur"},
    {36, "File name too long"},
    {37, "No record locks available"},
    {38, "Function not implemented"},
    {39, "Directory not empty"},
    {40, "Too many symbolic links encountered"},
    {42, "No message of desired type"},
    {43, "Identifier removed"},
    {44, "Channel number out of range"},
    {45, "Level 2 not synchronized"},
    {46, "Level 3 halted"},
    {47, "Level 3 reset"},
    {48, "Link number out of range"},
    {49, "Protocol driver not attached"},
    {50, "No CSI structure available"},
    {51, "Level 2 halted"},
    {52, "Invalid exchange"},
    {53, "Invalid request descriptor"},
    {54, "Exchange full"},
    {55, "No anode"},
    {56, "Invalid request code"},
    {57, "Invalid slot"},
    {59, "Bad font file format"},
    {60, "Device not a stream"},
    {61, "No data available"},
    {62, "Timer expired"},
    {63, "Out of streams resources"},
    {64, "Machine is not on the network"},
    {65, "Package not installed"},
    {66, "Object is remote"},
    {67, "Link has been severed"},
    {68, "Advertise error"},
    {69, "Srmount error"},
    {70, "Communication error on send"},
    {71, "Protocol error"},
    {72, "Multihop attempted"},
    {73, "RFS specific error"},
    {74, "Not a data message"},
    {75, "Value too large for defined data type"},
    {76, "Name not unique on network"},
    {77, "File descriptor in bad state"},
    {78, "Remote address changed"},
    {79, "Can not access a needed shared library"},
    {80, "Accessing a corrupted shared library"},
    {81, ".lib section in a.out corrupted"},
    {82, "Attempting to link in too many shared libraries"},
    {83, "Cannot exec a shared library directly"},
    {84, "Illegal byte sequence"},
    {85, "Interrupted system call should be restarted"},
    {86, "Streams pipe error"},
    {87, "Too many users"},
    {88, "Socket operation on non-socket"},
    {89, "Destination address required"},
    {90, "Message too long"},
    {91, "Protocol wrong type for socket"},
    {92, "Protocol not available"},
    {93, "Protocol not supported"},
    {94, "Socket type not supported"},
    {95, "Operation not supported on transport endpoint"},
    {96, "Protocol family not supported"},
    {97, "Address family not supported by protocol"},
    {98, "Address already in use"},
    {99, "Cannot assign requested address"},
    {100, "Network is down"},
    {101, "Network is unreachable"},
    {102, "Network dropped connection because of reset"},
    {103, "Software caused connection abort"},
    {104, "Connection reset by peer"},
    {105, "No buffer space available"},
    {106, "Transport endpoint is already connected"},
    {107, "Transport endpoint is not connected"},
    {108, "Cannot send after transport endpoint shutdown"},
    {109, "Too many references: cannot splice"},
    {110, "Connection timed out"},
    {111, "Connection refused"},
    {112, "Host is down"},
    {113, "No route to host"},
    {114, "Operation already in progress"},
    {115, "Operation now in progress"},
    {116, "Stale NFS file handle"},
    {117, "Structure needs cleaning"},
    {118, "Not a XENIX named type file"},
    {119, "No XENIX semaphores available"},
    {120, "Is a named type file"},
    {121, "Remote I/O error"},
    {122, "Quota exceeded"},
    {123, "No medium found"},
    {124, "Wrong medium type"},
    {125, "Operation Canceled"},
    {126, "Required key not available"},
    {127, "Key has expired"},
    {128, "Key has been revoked"},
    {129, "Key was rejected by service"},
    {130, "Owner died"},
    {131, "State not recoverable"},
    {132, "Operation not possible due to RF-kill"},
    {133, "Memory page has hardware error"},
};

/* A signal number with its expected strsignal text and the abbreviation expected in
   signal_abbreviations. */
struct signal_text {
    int number;
    const char *description;
    const char *abbreviation;
};

/* Kept in number order 1 through 31 with no gaps. check_signal_tables requires each entry's number
   to equal its position plus one. */
static const struct signal_text expected_signals[] = {
    {1, "Hangup", "HUP"},
    {2, "Interrupt", "INT"},
    {3, "Quit", "QUIT"},
    {4, "Illegal instruction", "ILL"},
    {5, "Trace/breakpoint trap", "TRAP"},
    {6, "Aborted", "ABRT"},
    {7, "Bus error", "BUS"},
    {8, "Floating point exception", "FPE"},
    {9, "Killed", "KILL"},
    {10, "User signal 1", "USR1"},
    {11, "Segment violation", "SEGV"},
    {12, "User signal 2", "USR2"},
    {13, "Broken pipe", "PIPE"},
    {14, "Alarm clock", "ALRM"},
    {15, "Terminated", "TERM"},
    {16, "Stack fault", "STKFLT"},
    {17, "Child exited", "CHLD"},
    {18, "Continue", "CONT"},
    {19, "Stopped (signal)", "STOP"},
    {20, "Stopped", "TSTP"},
    {21, "Stopped (tty input)", "TTIN"},
    {22, "Stopped (tty output)", "TTOU"},
    {23, "Urgent I/O condition", "URG"},
    {24, "CPU time limit exceeded", "XCPU"},
    {25, "File size limit exceeded", "XFSZ"},
    {26, "Virtual timer expired", "VTALRM"},
    {27, "Profiling timer expired", "PROF"},
    {28, "Window size changed", "WINCH"},
    {29, "I/O possible", "IO"},
    {30, "Power failure", "PWR"},
    {31, "Bad system call", "SYS"},
};

/* Element count of an array object. It only works on arrays, not on pointers. */
#define COUNT(a) (sizeof(a) / sizeof((a)[0]))

/* prefix and the decimal form of v, built independently of the library.
   Every value used here fits 32 bits. */
static const char *expected_text(const char *prefix, long long v) {
    /* The result lives in this one static buffer, so each call overwrites the previous result;
       callers must use or copy it first. */
    static char out[64];
    char digits[24];
    /* The magnitude is taken by negating in unsigned long long, then narrowed to unsigned. v = -5
       gives m = 5. */
    unsigned m = (unsigned)(v < 0 ? 0ULL - (unsigned long long)v : (unsigned long long)v);
    unsigned n = 0, length = 0;
    /* Digits come out least significant first and are reversed when appended after the prefix. For
       example, 133 is stored as '3','3','1'. The do-while still yields "0" for zero. */
    do {
        digits[n++] = (char)('0' + m % 10);
        m /= 10;
    } while (m != 0);
    while (prefix[length]) {
        out[length] = prefix[length];
        length++;
    }
    if (v < 0) out[length++] = '-';
    while (n) out[length++] = digits[--n];
    out[length] = 0;
    return out;
}

/* Returns NULL for a number with no text, such as 0, 41 or 58. */
static const char *find_error_text(int number) {
    for (unsigned i = 0; i < COUNT(expected_errors); i++)
        if (expected_errors[i].number == number) return expected_errors[i].text;
    return NULL;
}

static void check_error_table(void) {
    /* The case label is copied out of expected_text's buffer, because building the expected
       generated text further down reuses that buffer and would change the label. */
    static char name[32];
    check_case("error_message_count");
    /* The table has 134 slots, 0 through 133. 131 hold text and the other three are NULL. */
    CHECK_INT(error_message_count, 134);
    CHECK_INT(COUNT(expected_errors), 131);

    for (int n = 0; n < 134; n++) {
        const char *text = find_error_text(n);
        const char *e = expected_text("error number ", n);
        unsigned i = 0;
        while ((name[i] = e[i]) != 0) i++;
        check_case(name);
        if (text) {
            CHECK_STR(error_messages[n], text);
            /* For a number with text, strerror returns the table's own pointer, not a copy. */
            CHECK(strerror(n) == error_messages[n]);
            CHECK_STR(strerror(n), text);
        } else {
            CHECK(error_messages[n] == NULL);
            /* A slot without text gets a generated string, for example "error 41" for 41. */
            CHECK_STR(strerror(n), expected_text("error ", n));
        }
    }
    check_case("entries without text");
    CHECK(error_messages[0] == NULL);
    CHECK(error_messages[41] == NULL);
    CHECK(error_messages[58] == NULL);
}

static void check_strerror_generated(void) {
    /* Numbers from 134 up lie past the table. Negative numbers print as 32-bit unsigned: -1 gives
       4294967295 and INT_MIN gives 2147483648. */
    static const struct {
        int number;
        const char *text;
    } cases[] = {
        {0, "error 0"},
        {41, "error 41"},
        {58, "error 58"},
        {134, "error 134"},
        {1000, "error 1000"},
        {-1, "error 4294967295"},
        {INT_MIN, "error 2147483648"},
        {INT_MAX, "error 2147483647"},
        {0, "error 0"}, /* shorter after longer: the terminator moves */
    };
    for (unsigned i = 0; i < COUNT(cases); i++) {
        check_case(cases[i].text);
        CHECK_STR(strerror(cases[i].number), cases[i].text);
    }

    check_case("strerror constant text is stable");
    /* Repeated calls for a number with text give the same pointer, which is the table entry
       itself. */
    char *first = strerror(2);
    CHECK(strerror(2) == first);
    CHECK(first == error_messages[2]);

    check_case("strerror buffer is shared and overwritten");
    /* Both generated texts go to one shared buffer, so a already shows the later number. */
    char *a = strerror(500);
    char *b = strerror(7777);
    CHECK(a == b);
    CHECK_STR(a, "error 7777");
    /* a constant text leaves the buffer alone */
    (void)strerror(1);
    CHECK_STR(b, "error 7777");
}

static void check_signal_tables(void) {
    check_case("signal table size");
    CHECK_INT(COUNT(expected_signals), 31);
    for (unsigned i = 0; i < COUNT(expected_signals); i++) {
        const struct signal_text *s = &expected_signals[i];
        check_case(s->abbreviation);
        CHECK_INT(s->number, (int)i + 1);
        CHECK_STR(signal_descriptions[s->number], s->description);
        CHECK_STR(signal_abbreviations[s->number], s->abbreviation);
        /* For 1 through 31, strsignal returns the description table's own pointer. */
        CHECK(strsignal(s->number) == signal_descriptions[s->number]);
        CHECK_STR(strsignal(s->number), s->description);
    }
    check_case("empty signal entries");
    CHECK(signal_descriptions[0] == NULL);
    CHECK(signal_abbreviations[0] == NULL);
    /* Slots 32 through 63 exist in both tables but hold NULL, so each table has at least 64
       entries. */
    for (int n = 32; n < 64; n++) {
        CHECK(signal_descriptions[n] == NULL);
        CHECK(signal_abbreviations[n] == NULL);
    }
    check_case("abbreviations named by the standard");
    /* Spot checks on fixed positions: 14 is ALRM and 29 is IO. */
    CHECK_STR(signal_abbreviations[14], "ALRM");
    CHECK_STR(signal_abbreviations[29], "IO");
}

static void check_strsignal_generated(void) {
    check_case("real-time signals");
    /* 32 through 63 are real-time signals numbered from 0: 32 gives "Real-time signal 0" and 63
       gives "Real-time signal 31". */
    for (int n = 32; n < 64; n++)
        CHECK_STR(strsignal(n), expected_text("Real-time signal ", n - 32));

    /* Unlike strerror, strsignal prints negative numbers signed. -1 gives "Signal -1" and INT_MIN
       gives "Signal -2147483648". 0 and numbers from 64 up fall back to "Signal N". The repeated 0
       checks a short text written after a longer one. */
    static const struct {
        int number;
        const char *text;
    } cases[] = {
        {0, "Signal 0"},
        {32, "Real-time signal 0"},
        {63, "Real-time signal 31"},
        {64, "Signal 64"},
        {-1, "Signal -1"},
        {1000, "Signal 1000"},
        {INT_MAX, "Signal 2147483647"},
        {INT_MIN, "Signal -2147483648"},
        {0, "Signal 0"},
    };
    for (unsigned i = 0; i < COUNT(cases); i++) {
        check_case(cases[i].text);
        CHECK_STR(strsignal(cases[i].number), cases[i].text);
    }

    check_case("strsignal buffer is shared and overwritten");
    /* 40 is real-time and -7 is plain, yet both results land in the same buffer. 9 has constant
       text and leaves that buffer as it was. */
    char *a = strsignal(40);
    char *b = strsignal(-7);
    CHECK(a == b);
    CHECK_STR(a, "Signal -7");
    (void)strsignal(9);
    CHECK_STR(b, "Signal -7");
    /* strerror has a buffer of its own: generating "error 9999" neither returns b nor changes b's
       text. */
    CHECK(b != strerror(9999));
    CHECK_STR(b, "Signal -7");
}

int main(void) {
    check_error_table();
    check_strerror_generated();
    check_signal_tables();
    check_strsignal_generated();
    return check_done();
}
