// The check that a client fits the image: keel-cc gives every client a
// "keel" note with the export table's slot count and the data block's size
// of the link map it was linked against. A client linked against a newer
// image than the one at its interpreter path would call slots and read
// objects this image does not have; it is refused before main. Clients
// without the note predate it and fit any image.
//
// A third word, in notes of newer clients only, holds traits of the
// headers the client was compiled with (CLIENT_*): what the image may do
// differently for it. Older notes and clients without one have none.

#include <stdint.h>

#include "format/format_output.h"
#include "internal/kernel_calls.h"
#include "startup/startup.h"

#ifndef KEEL_INTERPRETER
#define KEEL_INTERPRETER "the keel image"
#endif

// This image's counts, absolute symbols of the generated export table.
extern "C" const char image_export_slots[] asm("keel.export_slots");
extern "C" const char image_data_block_size[] asm("keel.data_block_size");

namespace keel {
namespace {

constexpr uint32_t program_header_note = 4;
constexpr uint32_t note_client_needs = 1;

struct program_header {
    uint32_t type, offset, address, physical_address, file_size, memory_size,
        flags, alignment;
};
static_assert(sizeof(program_header) == 32);

struct note_header {
    uint32_t name_size, description_size, type;
};
static_assert(sizeof(note_header) == 12);

constexpr uint32_t round4(uint32_t n) { return (n + 3) & ~3u; }

[[noreturn]] void refuse(const char *program, const uint32_t *needs) {
    char line[256];
    int n = snprintf(line, sizeof line,
                     "%s: needs a keel image with %u export slots and a %u-byte "
                     "data block; the image at " KEEL_INTERPRETER " has %u and %u\n",
                     program != nullptr ? program : "program",
                     static_cast<unsigned>(needs[0]), static_cast<unsigned>(needs[1]),
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(image_export_slots)),
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(image_data_block_size)));
    if (n > static_cast<int>(sizeof line) - 1) n = sizeof line - 1;
    kernel::write(2, line, static_cast<size_t>(n));
    kernel::exit(127);
}

}  // namespace

uint32_t check_client_needs(const void *headers, uint32_t count, const char *program) {
    auto *header = static_cast<const program_header *>(headers);
    for (uint32_t i = 0; i < count; ++i) {
        if (header[i].type != program_header_note) continue;
        auto *at = reinterpret_cast<const char *>(header[i].address);
        const char *end = at + header[i].file_size;
        while (at + sizeof(note_header) <= end) {
            auto *note = reinterpret_cast<const note_header *>(at);
            const char *name = at + sizeof(note_header);
            const char *description = name + round4(note->name_size);
            if (note->type == note_client_needs && note->name_size == 5 &&
                note->description_size >= 8 && name[0] == 'k' && name[1] == 'e' &&
                name[2] == 'e' && name[3] == 'l' && name[4] == '\0') {
                auto *needs = reinterpret_cast<const uint32_t *>(description);
                if (needs[0] > reinterpret_cast<uintptr_t>(image_export_slots) ||
                    needs[1] > reinterpret_cast<uintptr_t>(image_data_block_size))
                    refuse(program, needs);
                return note->description_size >= 12 ? needs[2] : 0;
            }
            at = description + round4(note->description_size);
        }
    }
    return 0;
}

}  // namespace keel

// The slot of a withdrawn function leads here with the function's name.
extern "C" [[noreturn]] void keel_refuse_withdrawn(const char *name) {
    const char *parts[] = {"keel: ", name,
                           " was withdrawn from this keel image; rebuild the program "
                           "without it\n"};
    for (const char *part : parts) {
        size_t n = 0;
        while (part[n] != '\0') ++n;
        keel::kernel::write(2, part, n);
    }
    keel::kernel::exit(127);
}
