// Texts for error numbers and signal numbers. The tables are constant
// data exported for client programs; numbers without a text get one
// generated into a static buffer that the next such call overwrites.

#include <errno.h>
#include <stdint.h>

#include "internal/export.h"
#include "string/error_names.h"
#include "string/string_routines.h"

namespace keel {

// Indexed by error number; 0, 41 and 58 have no text of their own.
constinit const char *const error_messages[134] = {
    nullptr,  // 0
    "Operation not permitted",  // 1
    "No such file or directory",  // 2
    "No such process",  // 3
    "Interrupted system call",  // 4
    "I/O error",  // 5
    "No such device or address",  // 6
    "Argument list too long",  // 7
    "Exec format error",  // 8
    "Bad file number",  // 9
    "No child processes",  // 10
    "Try again",  // 11
    "Out of memory",  // 12
    "Permission denied",  // 13
    "Bad address",  // 14
    "Block device required",  // 15
    "Device or resource busy",  // 16
    "File exists",  // 17
    "Cross-device link",  // 18
    "No such device",  // 19
    "Not a directory",  // 20
    "Is a directory",  // 21
    "Invalid argument",  // 22
    "File table overflow",  // 23
    "Too many open files",  // 24
    "Not a typewriter",  // 25
    "Text file busy",  // 26
    "File too large",  // 27
    "No space left on device",  // 28
    "Illegal seek",  // 29
    "Read-only file system",  // 30
    "Too many links",  // 31
    "Broken pipe",  // 32
    "Math argument out of domain of func",  // 33
    "Math result not representable",  // 34
    "Resource deadlock would occur",  // 35
    "File name too long",  // 36
    "No record locks available",  // 37
    "Function not implemented",  // 38
    "Directory not empty",  // 39
    "Too many symbolic links encountered",  // 40
    nullptr,  // 41
    "No message of desired type",  // 42
    "Identifier removed",  // 43
    "Channel number out of range",  // 44
    "Level 2 not synchronized",  // 45
    "Level 3 halted",  // 46
    "Level 3 reset",  // 47
    "Link number out of range",  // 48
    "Protocol driver not attached",  // 49
    "No CSI structure available",  // 50
    "Level 2 halted",  // 51
    "Invalid exchange",  // 52
    "Invalid request descriptor",  // 53
    "Exchange full",  // 54
    "No anode",  // 55
    "Invalid request code",  // 56
    "Invalid slot",  // 57
    nullptr,  // 58
    "Bad font file format",  // 59
    "Device not a stream",  // 60
    "No data available",  // 61
    "Timer expired",  // 62
    "Out of streams resources",  // 63
    "Machine is not on the network",  // 64
    "Package not installed",  // 65
    "Object is remote",  // 66
    "Link has been severed",  // 67
    "Advertise error",  // 68
    "Srmount error",  // 69
    "Communication error on send",  // 70
    "Protocol error",  // 71
    "Multihop attempted",  // 72
    "RFS specific error",  // 73
    "Not a data message",  // 74
    "Value too large for defined data type",  // 75
    "Name not unique on network",  // 76
    "File descriptor in bad state",  // 77
    "Remote address changed",  // 78
    "Can not access a needed shared library",  // 79
    "Accessing a corrupted shared library",  // 80
    ".lib section in a.out corrupted",  // 81
    "Attempting to link in too many shared libraries",  // 82
    "Cannot exec a shared library directly",  // 83
    "Illegal byte sequence",  // 84
    "Interrupted system call should be restarted",  // 85
    "Streams pipe error",  // 86
    "Too many users",  // 87
    "Socket operation on non-socket",  // 88
    "Destination address required",  // 89
    "Message too long",  // 90
    "Protocol wrong type for socket",  // 91
    "Protocol not available",  // 92
    "Protocol not supported",  // 93
    "Socket type not supported",  // 94
    "Operation not supported on transport endpoint",  // 95
    "Protocol family not supported",  // 96
    "Address family not supported by protocol",  // 97
    "Address already in use",  // 98
    "Cannot assign requested address",  // 99
    "Network is down",  // 100
    "Network is unreachable",  // 101
    "Network dropped connection because of reset",  // 102
    "Software caused connection abort",  // 103
    "Connection reset by peer",  // 104
    "No buffer space available",  // 105
    "Transport endpoint is already connected",  // 106
    "Transport endpoint is not connected",  // 107
    "Cannot send after transport endpoint shutdown",  // 108
    "Too many references: cannot splice",  // 109
    "Connection timed out",  // 110
    "Connection refused",  // 111
    "Host is down",  // 112
    "No route to host",  // 113
    "Operation already in progress",  // 114
    "Operation now in progress",  // 115
    "Stale NFS file handle",  // 116
    "Structure needs cleaning",  // 117
    "Not a XENIX named type file",  // 118
    "No XENIX semaphores available",  // 119
    "Is a named type file",  // 120
    "Remote I/O error",  // 121
    "Quota exceeded",  // 122
    "No medium found",  // 123
    "Wrong medium type",  // 124
    "Operation Canceled",  // 125
    "Required key not available",  // 126
    "Key has expired",  // 127
    "Key has been revoked",  // 128
    "Key was rejected by service",  // 129
    "Owner died",  // 130
    "State not recoverable",  // 131
    "Operation not possible due to RF-kill",  // 132
    "Memory page has hardware error",  // 133
};

// Taken from the array itself, so it is 134 and follows the table's length; every lookup below
// checks a number against it before indexing.
constinit const uint32_t error_message_count = sizeof error_messages / sizeof error_messages[0];

// Indexed by signal number; 0 and the real-time signals 32..63 are empty.
constinit const char *const signal_descriptions[64] = {
    nullptr,  // 0
    "Hangup",  // 1
    "Interrupt",  // 2
    "Quit",  // 3
    "Illegal instruction",  // 4
    "Trace/breakpoint trap",  // 5
    "Aborted",  // 6
    "Bus error",  // 7
    "Floating point exception",  // 8
    "Killed",  // 9
    "User signal 1",  // 10
    "Segment violation",  // 11
    "User signal 2",  // 12
    "Broken pipe",  // 13
    "Alarm clock",  // 14
    "Terminated",  // 15
    "Stack fault",  // 16
    "Child exited",  // 17
    "Continue",  // 18
    "Stopped (signal)",  // 19
    "Stopped",  // 20
    "Stopped (tty input)",  // 21
    "Stopped (tty output)",  // 22
    "Urgent I/O condition",  // 23
    "CPU time limit exceeded",  // 24
    "File size limit exceeded",  // 25
    "Virtual timer expired",  // 26
    "Profiling timer expired",  // 27
    "Window size changed",  // 28
    "I/O possible",  // 29
    "Power failure",  // 30
    "Bad system call",  // 31
};

// The same signals by name, without the leading "SIG".
constinit const char *const signal_abbreviations[64] = {
    nullptr,  // 0
    "HUP",  // 1
    "INT",  // 2
    "QUIT",  // 3
    "ILL",  // 4
    "TRAP",  // 5
    "ABRT",  // 6
    "BUS",  // 7
    "FPE",  // 8
    "KILL",  // 9
    "USR1",  // 10
    "SEGV",  // 11
    "USR2",  // 12
    "PIPE",  // 13
    "ALRM",  // 14
    "TERM",  // 15
    "STKFLT",  // 16
    "CHLD",  // 17
    "CONT",  // 18
    "STOP",  // 19
    "TSTP",  // 20
    "TTIN",  // 21
    "TTOU",  // 22
    "URG",  // 23
    "XCPU",  // 24
    "XFSZ",  // 25
    "VTALRM",  // 26
    "PROF",  // 27
    "WINCH",  // 28
    "IO",  // 29
    "PWR",  // 30
    "SYS",  // 31
};

namespace {

// "error " stays in front; only the digits after it are rewritten.
constexpr uint32_t ERROR_PREFIX_LENGTH = 6;
// strerror returns this buffer itself, so a pointer kept from an earlier call for an unknown
// number shows the digits of the latest one after the next such call.
constinit char error_text_buffer[32] = "error ";
// strsignal writes the whole text here on each call, prefix included, because its two prefixes
// differ in length.
constinit char signal_text_buffer[64] = {};

// Writes the decimal digits of v followed by a terminator to out; returns
// the number of digits. Division by the constant 10 compiles to a multiply.
uint32_t decimal_digits(uint32_t v, char *out) {
    // Digits come out lowest first, so they fill scratch from its end; ten places hold the largest
    // uint32_t, 4294967295.
    char scratch[10];
    uint32_t n = 0;
    // A do-while, so that zero yields the single digit 0 instead of an empty string.
    do {
        // For v = 407: 7 goes to scratch[9], then 0 to scratch[8], then 4 to scratch[7]; n ends at
        // 3 and scratch[7..9] reads 407.
        scratch[sizeof scratch - 1 - n] = static_cast<char>('0' + v % 10);
        v /= 10;
        ++n;
    } while (v != 0);
    // Only the n used places are copied, so out needs room for n + 1 bytes with the terminator.
    memcpy(out, scratch + sizeof scratch - n, n);
    out[n] = 0;
    return n;
}

// prefix followed by v as a signed decimal number.
char *format_signal_text(const char *prefix, int32_t v) {
    // The prefix is copied without its terminator; decimal_digits supplies the terminator after
    // the number.
    uint32_t length = static_cast<uint32_t>(strlen(prefix));
    memcpy(signal_text_buffer, prefix, length);
    // The negation is done in unsigned arithmetic, so INT32_MIN does not overflow: 0 - 0x80000000
    // is 0x80000000, printed as 2147483648 after the '-'. For -5 the magnitude starts as
    // 4294967291 and becomes 5.
    uint32_t magnitude = static_cast<uint32_t>(v);
    if (v < 0) {
        signal_text_buffer[length++] = '-';
        magnitude = 0 - magnitude;
    }
    decimal_digits(magnitude, signal_text_buffer + length);
    return signal_text_buffer;
}

}  // namespace

char *strerror(int errnum) {
    // A negative errnum becomes a large unsigned number, fails the bound test and is printed as
    // that unsigned value: -1 gives "error 4294967295".
    uint32_t number = static_cast<uint32_t>(errnum);
    // Numbers 0, 41 and 58 are inside the table but null, so they too fall through to the
    // generated text: strerror(41) returns "error 41".
    if (number < error_message_count && error_messages[number])
        return const_cast<char *>(error_messages[number]);
    decimal_digits(number, error_text_buffer + ERROR_PREFIX_LENGTH);
    return error_text_buffer;
}

namespace {
// errnum's text in buf, cut to fit size bytes with its terminator; the
// text's own address when it has one, else null.
const char *copy_error_text(int errnum, char *buf, size_t size, bool *fits) {
    uint32_t number = static_cast<uint32_t>(errnum);
    const char *text = nullptr;
    // The unknown-number text is built in this local copy, so the shared strerror buffer is not
    // written and a pointer strerror returned earlier keeps its digits.
    char unknown[sizeof error_text_buffer];
    if (number < error_message_count && error_messages[number]) {
        text = error_messages[number];
    } else {
        // Only the prefix bytes are taken from the static buffer; decimal_digits adds the digits
        // and the terminator.
        memcpy(unknown, error_text_buffer, ERROR_PREFIX_LENGTH);
        decimal_digits(number, unknown + ERROR_PREFIX_LENGTH);
    }
    const char *from = text != nullptr ? text : unknown;
    // fits needs length strictly below size, leaving room for the terminator: the nine-byte "Try
    // again" fits only when size is at least 10.
    size_t length = strlen(from);
    *fits = length < size;
    if (size != 0) {
        // A text that does not fit keeps size - 1 bytes and is still terminated; with size 0
        // nothing is written to buf and fits is false.
        size_t take = *fits ? length : size - 1;
        memcpy(buf, from, take);
        buf[take] = 0;
    }
    // The result tells the caller whether the number had a text of its own, whatever happened to
    // the copy.
    return text;
}
}  // namespace

// GNU's form: a constant text is returned as it is; only a number without
// one is written into buf.
char *strerror_r(int errnum, char *buf, size_t size) {
    uint32_t number = static_cast<uint32_t>(errnum);
    // Known numbers bypass buf entirely, so buf may be left untouched and only the returned
    // pointer holds the text.
    if (number < error_message_count && error_messages[number])
        return const_cast<char *>(error_messages[number]);
    bool fits;
    // For an unknown number buf gets "error N", cut to size; this form does not report the cut.
    copy_error_text(errnum, buf, size, &fits);
    return buf;
}

// The XSI form: always a copy in buf; errno is left alone.
int xsi_strerror_r(int errnum, char *buf, size_t size) {
    bool fits;
    const char *text = copy_error_text(errnum, buf, size, &fits);
    // ERANGE is checked first, so an unknown number whose text is cut reports ERANGE, not EINVAL.
    // Both are returned, never stored in errno.
    if (!fits) return ERANGE;
    // An unknown number still leaves "error N" in buf but reports EINVAL.
    return text != nullptr ? 0 : EINVAL;
}

char *strsignal(int sig) {
    // A negative sig becomes a large unsigned number and skips both the table and the real-time
    // test, reaching the plain form with its sign: -3 gives "Signal -3".
    uint32_t number = static_cast<uint32_t>(sig);
    if (number <= 63 && signal_descriptions[number])
        return const_cast<char *>(signal_descriptions[number]);
    // Numbers 32 to 63 are counted from 32, so 34 becomes "Real-time signal 2". The table is
    // consulted first, but it holds nothing for them.
    if (number >= 32 && number <= 63)
        return format_signal_text("Real-time signal ", sig - 32);
    // Everything else is numbered as given, including 0, which has no description: 0 gives "Signal
    // 0" and 64 gives "Signal 64".
    return format_signal_text("Signal ", sig);
}

// "error " + 10 digits + terminator, and the longest signal text.
static_assert(ERROR_PREFIX_LENGTH + 10 + 1 <= sizeof error_text_buffer);
// The bound takes the longer prefix with the most negative int32_t. The real-time branch only
// passes 0 to 31 and the plain prefix is shorter, so every text strsignal builds fits with room to
// spare.
static_assert(sizeof "Real-time signal -2147483648" <= sizeof signal_text_buffer);

}  // namespace keel

// The tables go out as data, so their indices and lengths are what clients see. The XSI copy is
// exported under __xpg_strerror_r, while strerror_r keeps the GNU form under its own name.
KEEL_EXPORT(error_messages)
KEEL_EXPORT(error_message_count)
KEEL_EXPORT(signal_descriptions)
KEEL_EXPORT(signal_abbreviations)
KEEL_EXPORT(strerror)
KEEL_EXPORT(strsignal)
KEEL_EXPORT(strerror_r)
KEEL_EXPORT_AS(__xpg_strerror_r, xsi_strerror_r)
