// Everything between the kernel's entry into the image and the client's
// main: read the initial stack, record the page size, the stack canary and
// the program's name, create the standard streams, publish the
// environment, call main, exit with its result.

#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include "internal/export.h"
#include "internal/kernel_calls.h"
#include "runtime/arithmetic.h"
#include "startup/startup.h"
#include "stdio/stream.h"

// Process-wide globals, zero until start-up fills them.
extern "C" {
constinit unsigned page_size = 0;
constinit int page_shift = 0;
constinit char **environ = nullptr;
// The canary of programs built with -fstack-protector: the kernel's random
// bytes with the low byte zero, so that a string copy cannot write it or
// read past it. This value (zero, newline, 0xff, zero) stands only where a
// kernel gives no AT_RANDOM.
constinit uintptr_t __stack_chk_guard = 0x00ff0a00;
// argv[0], and its part after the last '/'. The program may point them
// elsewhere. The short name is filled in only for clients that refer to
// it (their note says so): the others do not pay for the scan.
constinit char *program_invocation_name = nullptr;
constinit char *program_invocation_short_name = nullptr;
}

extern "C" void process_entry();

namespace keel {

constinit const uint32_t *auxiliary_vector = nullptr;

namespace {

constexpr uint32_t auxv_null = 0;
constexpr uint32_t auxv_program_headers = 3;
constexpr uint32_t auxv_program_header_count = 5;
constexpr uint32_t auxv_page_size = 6;
constexpr uint32_t auxv_entry = 9;
constexpr uint32_t auxv_hwcap = 16;
constexpr uint32_t auxv_random = 25;

using client_main_function = int (*)(int, char **, char **);

// The image started as a program of its own (or with no client entry):
// say what it is and leave, rather than calling itself.
[[noreturn]] void refuse_direct_start() {
    static constexpr char message[] =
        "keel " KEEL_VERSION ": C runtime image for ARM Linux; it is the "
        "program interpreter of clients built with keel-cc, not a program "
        "to run\n";
    kernel::write(2, message, sizeof message - 1);
    kernel::exit(127);
}

}  // namespace

constinit const char *program_name = nullptr;

char *path_last_part(char *path) {
    char *last = path;
    for (char *at = path; *at != '\0'; ++at)
        if (*at == '/') last = at + 1;
    return last;
}

void runtime_start(uint32_t *initial_stack) {
    int argc = static_cast<int>(initial_stack[0]);
    char **argv = reinterpret_cast<char **>(initial_stack + 1);
    char **envp = argv + argc + 1;

    char **scan = envp;
    while (*scan != nullptr) ++scan;
    auto *auxv = reinterpret_cast<uint32_t *>(scan + 1);
    auxiliary_vector = auxv;

    uint32_t found_page_size = 0;
    uint32_t entry = 0;
    uint32_t program_headers = 0;
    uint32_t program_header_count = 0;
    const uint32_t *random = nullptr;
    // The end of the vector is one more case of the switch: one range
    // check and one table jump an entry, no separate test for the end.
    for (bool more = true; more; auxv += 2) {
        switch (auxv[0]) {
        case auxv_null: more = false; break;
        case auxv_page_size: found_page_size = auxv[1]; break;
        case auxv_entry: entry = auxv[1]; break;
        case auxv_program_headers: program_headers = auxv[1]; break;
        case auxv_program_header_count: program_header_count = auxv[1]; break;
        case auxv_hwcap: hardware_divide = (auxv[1] & hwcap_idivt) != 0; break;
        case auxv_random: random = reinterpret_cast<const uint32_t *>(auxv[1]); break;
        }
    }

    page_size = found_page_size;
    // The clz instruction, inline; a page size of 0 (no AT_PAGESZ) gives 0.
    page_shift = found_page_size != 0 ? 31 - __builtin_clz(found_page_size) : 0;
    if (random != nullptr) __stack_chk_guard = random[0] & ~0xffu;
    program_name = argv[0];
    program_invocation_name = argv[0];

    // Compare without the Thumb bit: AT_ENTRY is the ELF entry address.
    uintptr_t own_entry = reinterpret_cast<uintptr_t>(&process_entry);
    if (entry == 0 || (entry | 1u) == (own_entry | 1u)) refuse_direct_start();
    uint32_t traits = check_client_needs(reinterpret_cast<const void *>(program_headers),
                                         program_header_count, argv[0]);

    if ((traits & CLIENT_READS_SHORT_NAME) != 0 && argv[0] != nullptr)
        program_invocation_short_name = path_last_part(argv[0]);
    streams_init((traits & CLIENT_CALLS_FTELL) == 0);
    environ = envp;

    auto client_main = reinterpret_cast<client_main_function>(entry);
    keel::exit(client_main(argc, argv, envp));
}

}  // namespace keel
