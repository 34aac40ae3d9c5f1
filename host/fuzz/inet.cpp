// The address converters: inet_pton of both families and inet_aton against
// the host's, and inet_ntop read back by inet_pton, with the output never
// passing the size it was given.
#include <arpa/inet.h>
#include <errno.h>
#include <string.h>

#include "fuzz_input.h"
#include "services/network.h"

namespace {
const char *const pieces[] = {"0", "1", "7", "9", "00", "01", "08", "255", "256", "ffff", "FfFf",
                              "12345", "0x", "0x1f", "0X", "::", ":", ".", "1.2.3.4",
                              "192.0.2.1", "abc", "g", "-", "+", " ", "4294967295", "%"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input in(data, size);
    char text[96];
    in.text(text, sizeof text, pieces);

    static const int families[] = {AF_INET, AF_INET6};
    for (int family : families) {
        unsigned char mine[16], theirs[16];
        memset(mine, 0xAA, sizeof mine);
        memset(theirs, 0xAA, sizeof theirs);
        int a = keel::inet_pton(family, text, mine);
        int b = ::inet_pton(family, text, theirs);
        FUZZ_CHECK("inet_pton", a == b && memcmp(mine, theirs, sizeof mine) == 0);
    }

    // The host ignores whatever follows white space; keel refuses it.
    if (!strpbrk(text, " \t\n\v\f\r")) {
        struct in_addr x = {0x12345678}, y = {0x12345678};
        int a = keel::inet_aton(text, &x);
        int b = ::inet_aton(text, &y);
        FUZZ_CHECK("inet_aton", a == b && x.s_addr == y.s_addr);
    }

    // Any 16 bytes print, within the size given, as text that reads back.
    unsigned char address[16], back[16];
    for (unsigned char &b : address) b = in.byte() < 128 ? 0 : in.byte();
    if (in.byte() & 1) address[10] = address[11] = 0xff;
    char out[64];
    unsigned room = in.below(sizeof out);
    memset(out, '#', sizeof out);
    int family = in.byte() & 1 ? AF_INET : AF_INET6;
    const char *printed = keel::inet_ntop(family, address, out, room);
    for (unsigned i = room; i < sizeof out; ++i) FUZZ_CHECK("inet_ntop", out[i] == '#');
    if (printed == nullptr) {
        FUZZ_CHECK("inet_ntop", errno == ENOSPC);
    } else {
        FUZZ_CHECK("inet_ntop", printed == out && strlen(out) < room);
        FUZZ_CHECK("inet_ntop", keel::inet_pton(family, out, back) == 1);
        FUZZ_CHECK("inet_ntop", memcmp(back, address, family == AF_INET ? 4 : 16) == 0);
    }
    return 0;
}
