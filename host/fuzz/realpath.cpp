// realpath against the host's on a tree the input builds in a temporary
// directory: directories, files and symbolic links (relative, absolute,
// dangling, looping) under short names, then paths through them, relative
// to a directory of the tree or absolute. Both must give the same path,
// or both fail with the same errno.
#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fuzz_input.h"

namespace keel {
char *realpath(const char *path, char *result);
// The host's own calls stand in for the wrapper and the kernel calls.
char *getcwd(char *buf, size_t size) { return ::getcwd(buf, size); }
}  // namespace keel
extern "C" int keel_sys_lstat64(const char *path, struct stat *status) { return ::lstat(path, status); }
extern "C" ssize_t keel_sys_readlink(const char *path, char *buf, size_t size) {
    return ::readlink(path, buf, size);
}

namespace {
std::string tree_root;  // made once per run

int remove_entry(const char *path, const struct stat *, int, struct FTW *) { return ::remove(path); }

void empty_tree() {
    ::nftw(tree_root.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
    ::mkdir(tree_root.c_str(), 0755);
}

const char *const names[] = {"a", "b", "c", "d", "e"};
const char *const steps[] = {"a", "b", "c", "d", "e", "..", ".", "", "x", "a", "b"};

// Up to four steps joined by '/', each from the table; maybe absolute
// (inside the tree, or at the real root), maybe ending in '/'.
std::string make_path(fuzz_input &in) {
    std::string path;
    switch (in.below(6)) {
    case 0: path = tree_root + "/"; break;
    case 1: path = "/"; break;
    default: break;
    }
    unsigned count = 1 + in.below(4);
    for (unsigned i = 0; i < count; ++i) {
        if (i > 0) path += "/";
        path += in.pick(steps);
    }
    if (in.below(5) == 0) path += "/";
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (tree_root.empty()) {
        char templ[] = "/tmp/keel-realpath-XXXXXX";
        if (::mkdtemp(templ) == nullptr) abort();
        tree_root = templ;
        // The tree's own path must hold no link, so that the host and keel
        // both see it as it is written.
        char *real = ::realpath(templ, nullptr);
        tree_root = real;
        ::free(real);
        ::atexit([] {
            ::nftw(tree_root.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
        });
    }
    empty_tree();
    fuzz_input in(data, size);

    // The tree: each entry goes into a directory made before it.
    std::vector<std::string> dirs = {""};
    std::vector<std::string> made;  // every entry, by its path in the tree
    unsigned entries = in.below(20);
    for (unsigned i = 0; i < entries; ++i) {
        std::string parent = in.pick(names) == names[0] ? "" : dirs[in.below(static_cast<unsigned>(dirs.size()))];
        std::string relative = parent + (parent.empty() ? "" : "/") + in.pick(names);
        std::string full = tree_root + "/" + relative;
        made.push_back(relative);
        switch (in.below(4)) {
        case 0:
        case 1:
            if (::mkdir(full.c_str(), 0755) == 0) dirs.push_back(relative);
            break;
        case 2: {
            int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd >= 0) ::close(fd);
            break;
        }
        default: {
            std::string target = make_path(in);
            ::symlink(target.c_str(), full.c_str());
            break;
        }
        }
    }

    int home = ::open(".", O_RDONLY | O_DIRECTORY);
    std::string where = tree_root + "/" + dirs[in.below(static_cast<unsigned>(dirs.size()))];
    if (home < 0 || ::chdir(where.c_str()) != 0) abort();
    unsigned queries = 1 + in.below(8);
    for (unsigned i = 0; i < queries; ++i) {
        // Mostly through an entry that was made, so that the walk goes on.
        std::string path = make_path(in);
        if (!made.empty() && in.below(3) != 0)
            path = tree_root + "/" + made[in.below(static_cast<unsigned>(made.size()))] + "/" + path;
        char mine[PATH_MAX], theirs[PATH_MAX];
        errno = 0;
        char *r1 = keel::realpath(path.c_str(), mine);
        int mine_errno = errno;
        errno = 0;
        char *r2 = ::realpath(path.c_str(), theirs);
        int their_errno = errno;
        if ((r1 == nullptr) != (r2 == nullptr) || (r1 && strcmp(mine, theirs) != 0) ||
            (!r1 && mine_errno != their_errno)) {
            fprintf(stderr, "realpath \"%s\" in %s: keel %s (%d), host %s (%d)\n", path.c_str(),
                    where.c_str(), r1 ? mine : "null", mine_errno, r2 ? theirs : "null", their_errno);
            FUZZ_CHECK("realpath", false);
        }
        FUZZ_CHECK("realpath", r1 == nullptr || r1 == mine);
        // With no buffer, a block of the caller's.
        char *own = keel::realpath(path.c_str(), nullptr);
        FUZZ_CHECK("realpath", (own == nullptr) == (r1 == nullptr));
        if (own != nullptr) FUZZ_CHECK("realpath", strcmp(own, mine) == 0);
        ::free(own);
    }
    if (::fchdir(home) != 0) abort();
    ::close(home);
    return 0;
}
