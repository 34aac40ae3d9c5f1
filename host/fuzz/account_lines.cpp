// The account line reader and the passwd and group parsers over any file.
// The first byte of the input chooses passwd or group and how the reads
// are cut; the rest is the file, served by a stand-in for the kernel's
// read in pieces of varying size. Checked against a plain model: the
// lines returned are exactly the file's lines of up to 1023 characters,
// in order (longer ones are passed over whole, a last line without a
// newline counts when it fits); each parses as the model splits it.
#include <errno.h>
#include <grp.h>
#include <pwd.h>
#include <stdint.h>
#include <string.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "fuzz_input.h"
#include "services/account_lines.h"

namespace {
const uint8_t *file_data;
size_t file_left;
unsigned piece_seed;  // sizes of the reads, from the input's first byte
}  // namespace

// keel's kernel::read in this program: the file, a few bytes at a time.
extern "C" ssize_t keel_sys_read(int fd, void *buf, size_t n) {
    if (fd != 3) {
        errno = EBADF;
        return -1;
    }
    piece_seed = piece_seed * 1103515245u + 12345u;
    size_t cap = piece_seed & 0x100 ? n : 1 + (piece_seed >> 16) % 700;
    if (n > cap) n = cap;
    if (n > file_left) n = file_left;
    memcpy(buf, file_data, n);
    file_data += n;
    file_left -= n;
    return static_cast<ssize_t>(n);
}

namespace {
using keel::ACCOUNT_LINE_ROOM;
using keel::ACCOUNT_MOST_MEMBERS;

// The lines a reader must return: those that fit with their newline (or
// terminator), cut at their first zero byte as C strings are.
std::vector<std::string> model_lines(const uint8_t *data, size_t size) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < size) {
        const void *nl = memchr(data + start, '\n', size - start);
        size_t end = nl ? static_cast<const uint8_t *>(nl) - data : size;
        if (end - start + 1 <= ACCOUNT_LINE_ROOM) {
            std::string line(reinterpret_cast<const char *>(data + start), end - start);
            lines.push_back(line.substr(0, line.find('\0')));
        }
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> split(const std::string &text, char at) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(at, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

bool model_id(const std::string &text, unsigned *id) {
    if (text.empty()) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > UINT32_MAX) return false;
    }
    *id = static_cast<unsigned>(value);
    return true;
}

void check_passwd(const std::string &line) {
    std::vector<char> copy(line.begin(), line.end());
    copy.push_back(0);
    struct passwd pw;
    bool mine = keel::account_parse_passwd(copy.data(), &pw);
    std::vector<std::string> f = split(line, ':');
    unsigned uid = 0, gid = 0;
    bool model = !line.empty() && line[0] != '#' && f.size() == 7 && model_id(f[2], &uid) &&
                 model_id(f[3], &gid);
    FUZZ_CHECK("account_lines", mine == model);
    if (!mine) return;
    FUZZ_CHECK("account_lines", f[0] == pw.pw_name && f[1] == pw.pw_passwd && f[4] == pw.pw_gecos &&
                                    f[5] == pw.pw_dir && f[6] == pw.pw_shell);
    FUZZ_CHECK("account_lines", pw.pw_uid == uid && pw.pw_gid == gid);
}

void check_group(const std::string &line) {
    std::vector<char> copy(line.begin(), line.end());
    copy.push_back(0);
    struct group gr;
    char *members[ACCOUNT_MOST_MEMBERS + 1];
    bool mine = keel::account_parse_group(copy.data(), &gr, members);
    std::vector<std::string> f = split(line, ':');
    unsigned gid = 0;
    bool model = !line.empty() && line[0] != '#' && f.size() == 4 && model_id(f[2], &gid);
    FUZZ_CHECK("account_lines", mine == model);
    if (!mine) return;
    FUZZ_CHECK("account_lines", f[0] == gr.gr_name && f[1] == gr.gr_passwd && gr.gr_gid == gid);
    std::vector<std::string> names;
    if (!f[3].empty()) names = split(f[3], ',');
    // A trailing comma ends the list without an empty member after it.
    if (!names.empty() && names.back().empty()) names.pop_back();
    if (names.size() > ACCOUNT_MOST_MEMBERS) names.resize(ACCOUNT_MOST_MEMBERS);
    size_t n = 0;
    while (gr.gr_mem[n] != nullptr) {
        FUZZ_CHECK("account_lines", n < names.size() && names[n] == gr.gr_mem[n]);
        ++n;
    }
    FUZZ_CHECK("account_lines", n == names.size());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    bool groups = data[0] & 1;
    piece_seed = data[0];
    file_data = data + 1;
    file_left = size - 1;
    std::vector<std::string> expected = model_lines(data + 1, size - 1);

    keel::account_line_reader reader;
    keel::account_reader_start(reader, 3);
    size_t i = 0;
    errno = 0;
    for (char *line; (line = keel::account_next_line(reader)) != nullptr; ++i) {
        FUZZ_CHECK("account_lines", i < expected.size() && expected[i] == line);
        FUZZ_CHECK("account_lines", strlen(line) < ACCOUNT_LINE_ROOM);
        if (groups)
            check_group(line);
        else
            check_passwd(line);
    }
    FUZZ_CHECK("account_lines", errno == 0 && i == expected.size());
    // At the end it stays at the end.
    FUZZ_CHECK("account_lines", keel::account_next_line(reader) == nullptr);
    return 0;
}
