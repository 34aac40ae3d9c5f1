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

constexpr uint32_t round4(uint32_t n) { return (n + 3) & ~3u; }

// Out of line and cold: its 256-byte buffer and the formatting stay off
// the path of every start-up.
[[noreturn, gnu::noinline, gnu::cold]] void refuse(const char *program, const uint32_t *needs) {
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

// "keel" as one little-endian word; the terminator follows in the next.
constexpr uint32_t note_name_keel = 'k' | 'e' << 8 | 'e' << 16 | 'l' << 24;

}  // namespace

// Runs at every start-up, so it looks at as little as it can: program
// headers until the note segment that holds keel's note, whole words, no
// loop over the name's bytes.
uint32_t check_client_needs(const void *headers, uint32_t count, const char *program) {
    // From the last header back: the linker puts note segments after the
    // loadable ones, so the walk meets keel's in two or three steps.
    auto *first = static_cast<const program_header *>(headers);
    for (const program_header *header = first + count; header-- != first;) {
        if (header->type != program_header_note) continue;
        auto *at = reinterpret_cast<const uint32_t *>(header->address);
        auto *notes_end = reinterpret_cast<const uint32_t *>(header->address + header->file_size);
        // Each note: name size, description size, type, the name padded
        // to words, the description padded to words.
        while (at + 3 <= notes_end) {
            uint32_t name_words = round4(at[0]) / 4;
            const uint32_t *description = at + 3 + name_words;
            if (at[0] == 5 && at[2] == note_client_needs && at[1] >= 8 &&
                description + 2 <= notes_end && at[3] == note_name_keel && (at[4] & 0xff) == 0) {
                if (description[0] > reinterpret_cast<uintptr_t>(image_export_slots) ||
                    description[1] > reinterpret_cast<uintptr_t>(image_data_block_size))
                    refuse(program, description);
                return at[1] >= 12 ? description[2] : 0;
            }
            at = description + round4(at[1]) / 4;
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
