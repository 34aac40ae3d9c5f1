// The stdio header from C++: the inline fread, fwrite and ftell and the
// exported functions behind their addresses agree.
#include <stdio.h>
#include <unistd.h>

extern "C" {
#include "check.h"
#include "stream_fixtures.h"
}

int main() {
    check_case("C++ inline forms");
    const char *path = fixture_path("cxx");
    FILE *f = fopen(path, "w+");
    CHECK(f != nullptr);
    static const int values[4] = {1, -2, 3, -4};
    CHECK_UINT(fwrite(values, sizeof values[0], 4, f), 4);
    // Four 4-byte ints were written, so the position is 16.
    CHECK_INT(ftell(f), 16);
    rewind(f);
    int back[4] = {};
    CHECK_UINT(fread(back, sizeof back[0], 4, f), 4);
    CHECK_MEM(back, values, sizeof values);

    check_case("C++ through the exported functions");
    // These pointers bind to the exported fread, fwrite and ftell rather than the inline forms
    // called directly above.
    size_t (*read_fn)(void *, size_t, size_t, FILE *) = fread;
    size_t (*write_fn)(const void *, size_t, size_t, FILE *) = fwrite;
    off_t (*tell_fn)(FILE *) = ftell;
    rewind(f);
    // Two 3-byte items, "abcdef", overwrite the start of the 16-byte file and leave the position
    // at 6.
    CHECK_UINT(write_fn("abcdefgh", 3, 2, f), 2);
    CHECK_INT(tell_fn(f), 6);
    CHECK_INT(fseek(f, 0, SEEK_SET), 0);
    char text[8] = {};
    CHECK_UINT(read_fn(text, 4, 2, f), 2);
    CHECK_MEM(text, "abcdef", 6);
    // Only two whole 4-byte items fit in what remains, so the count is 2 and the position stops at
    // the file's end.
    CHECK_UINT(read_fn(text, 4, 4, f), 2); /* 8 bytes left of 16 */
    CHECK_INT(tell_fn(f), 16);
    CHECK_INT(fclose(f), 0);
    return check_done();
}
