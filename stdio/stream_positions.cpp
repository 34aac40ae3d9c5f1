// fgetpos and fsetpos: ftell and an absolute fseek through an fpos_t. A
// byte stream keeps no conversion state, so the state words stay zero.
#include "internal/export.h"
#include "stdio/stream.h"

namespace keel {

int fgetpos(FILE *stream, fpos_t *position) {
    off_t offset = keel::ftell(stream);
    if (offset == -1) return -1;
    *position = fpos_t{offset, {0, 0}};
    return 0;
}

int fsetpos(FILE *stream, const fpos_t *position) {
    return keel::fseek(stream, position->__position, SEEK_SET);
}

}  // namespace keel

KEEL_EXPORT(fgetpos)
KEEL_EXPORT(fsetpos)
