// wordexp under WRDE_NOCMD on words made of the bytes that mean something
// to it. Properties: no process is ever started (the stand-ins for fork
// and execve fail the run); WRDE_CMDSUB only for words that hold "$("
// or '`'; a success hands back a null-terminated array after its offset
// slots; words of letters and blanks alone come back as those words;
// and a field never holds a byte that was not in the words or in the
// environment's values (unless a '/' lets a wildcard reach a directory
// with files in it).
#include <dirent.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wordexp.h>

#include <string>
#include <vector>

#include "fuzz_input.h"

namespace keel {
int wordexp(const char *words, wordexp_t *we, int flags);
void wordfree(wordexp_t *we);
// The host's own calls stand in for the rest of the image.
void *realloc(void *p, size_t n) { return ::realloc(p, n); }
DIR *opendir(const char *path) { return ::opendir(path); }
dirent *readdir(DIR *dir) { return ::readdir(dir); }
int closedir(DIR *dir) { return ::closedir(dir); }
struct passwd *getpwnam(const char *) { return nullptr; }
struct passwd *getpwuid(uid_t) { return nullptr; }
int open(const char *, int, mode_t) { return -1; }
}  // namespace keel

namespace {
bool started_a_process;
}
extern "C" {
int keel_sys_lstat64(const char *path, struct stat *status) { return ::lstat(path, status); }
int keel_sys_stat64(const char *path, struct stat *status) { return ::stat(path, status); }
uid_t keel_sys_getuid32() { return 0; }
pid_t keel_sys_getpid() { return 4242; }
pid_t keel_sys_fork() {
    started_a_process = true;
    return -1;
}
int keel_sys_execve(const char *, char *const *, char *const *) {
    started_a_process = true;
    return -1;
}
int keel_sys_pipe(int *) {
    started_a_process = true;
    return -1;
}
int keel_sys_dup2(int, int) { return -1; }
int keel_sys_close(int) { return -1; }
ssize_t keel_sys_read(int, void *, size_t) { return -1; }
pid_t keel_sys_wait4(pid_t, int *, int, void *) { return -1; }
[[noreturn]] void keel_sys_exit(int status) { _exit(status); }
}

namespace {
const char *const pieces[] = {"a", "b", " ", "\t", "'", "\"", "\\", "$", "$V", "${V}", "${#V}",
                              "${U:-", "${V:+", "${U-", "${V?", "}", "$(", "`", ")", "(", "|",
                              ";", "~", "~/", "*", "?", "[a]", ":", "\n", "$$", "$#", "${", "{"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz_input in(data, size);
    // The current directory holds no file a wildcard could meet by chance
    // that changes between runs: glob runs in an empty directory.
    static bool placed = false;
    if (!placed) {
        char where[] = "/tmp/keel_fuzz_wordexp_XXXXXX";
        placed = mkdtemp(where) != nullptr && chdir(where) == 0;
        clearenv();  // only the variables set below can be met
    }
    setenv("V", (in.byte() & 1) ? "x  y" : ":x:", 1);
    setenv("HOME", "/h", 1);
    unsetenv("U");
    if (in.byte() & 1)
        setenv("IFS", " :", 1);
    else
        unsetenv("IFS");
    int flags = WRDE_NOCMD | (in.byte() & (WRDE_UNDEF | WRDE_DOOFFS | WRDE_SHOWERR));
    char words[128];
    in.text(words, sizeof words, pieces);

    wordexp_t we;
    we.we_offs = 3;
    started_a_process = false;
    int result = keel::wordexp(words, &we, flags);
    FUZZ_CHECK("wordexp: a process started under WRDE_NOCMD", !started_a_process);
    FUZZ_CHECK("wordexp: result", result >= 0 && result <= WRDE_SYNTAX);
    if (result == WRDE_CMDSUB)
        FUZZ_CHECK("wordexp: CMDSUBST without a command", strstr(words, "$(") || strchr(words, '`'));
    if (result != 0) return 0;
    size_t offsets = flags & WRDE_DOOFFS ? 3 : 0;
    FUZZ_CHECK("wordexp: offsets", we.we_offs == offsets);
    for (size_t i = 0; i < offsets; ++i) FUZZ_CHECK("wordexp: offset slot", we.we_wordv[i] == nullptr);
    FUZZ_CHECK("wordexp: closing null", we.we_wordv[offsets + we.we_wordc] == nullptr);
    std::string allowed = std::string(words) + "x y:/h4242 0123456789";
    for (size_t i = 0; i < we.we_wordc; ++i) {
        const char *field = we.we_wordv[offsets + i];
        FUZZ_CHECK("wordexp: field", field != nullptr);
        // A pattern naming another directory ("/?*") meets that one's files.
        if (strchr(words, '/') != nullptr) continue;
        for (const char *p = field; *p; ++p) FUZZ_CHECK("wordexp: a byte from nowhere", allowed.find(*p) != std::string::npos);
    }
    if (strspn(words, "ab \t") == strlen(words)) {
        std::vector<std::string> expected;
        std::string current;
        for (const char *p = words;; ++p) {
            if (*p == 'a' || *p == 'b') {
                current += *p;
            } else {
                if (!current.empty()) expected.push_back(current);
                current.clear();
                if (*p == 0) break;
            }
        }
        FUZZ_CHECK("wordexp: plain words", we.we_wordc == expected.size());
        for (size_t i = 0; i < we.we_wordc && i < expected.size(); ++i)
            FUZZ_CHECK("wordexp: plain word", expected[i] == we.we_wordv[offsets + i]);
    }
    keel::wordfree(&we);
    return 0;
}
