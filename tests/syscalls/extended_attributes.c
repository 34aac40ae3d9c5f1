/* The xattr calls on a file in the test's scratch directory: set, read
   with a size query and a short buffer, list, replace, remove. Where the
   file system keeps no attributes only the failure paths are checked. */
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "../check.h"

int main(void) {
    char file[256], link[256];
    check_temp_path(file, sizeof file, "xattr_file");
    check_temp_path(link, sizeof link, "xattr_link");
    /* The symlink is removed first so a leftover one from an earlier run does not block symlink.
       These setup results are not checked. */
    int fd = open(file, O_RDWR | O_CREAT | O_TRUNC, 0600);
    unlink(link);
    symlink(file, link);

    check_case("missing file");
    errno = 0;
    CHECK_INT(getxattr("/no/such/file", "user.a", 0, 0), -1);
    CHECK_INT(errno, ENOENT);
    errno = 0;
    CHECK_INT(fgetxattr(-1, "user.a", 0, 0), -1);
    CHECK_INT(errno, EBADF);

    /* trusted.* needs root (tests run as root) and works on tmpfs too. */
    const char *name = "trusted.keel";
    /* XATTR_CREATE fails if the name exists, and a new file has none. ENOTSUP or EPERM means
       attributes cannot be stored here, so the test cleans up and stops. */
    if (setxattr(file, name, "value", 5, XATTR_CREATE) != 0) {
        CHECK(errno == ENOTSUP || errno == EPERM);
        unlink(link);
        unlink(file);
        return check_done();
    }
    check_case("get");
    char buf[64];
    /* A zero size with no buffer asks only for the value's length. */
    CHECK_INT(getxattr(file, name, 0, 0), 5);
    CHECK_INT(getxattr(file, name, buf, sizeof buf), 5);
    CHECK_MEM(buf, "value", 5);
    errno = 0;
    /* A 2-byte buffer cannot hold the 5-byte value, so the call fails with ERANGE. */
    CHECK_INT(getxattr(file, name, buf, 2), -1);
    CHECK_INT(errno, ERANGE);
    CHECK_INT(fgetxattr(fd, name, buf, sizeof buf), 5);
    /* getxattr follows the link to the file. lgetxattr looks at the link itself, which carries no
       such attribute. */
    CHECK_INT(getxattr(link, name, buf, sizeof buf), 5);
    errno = 0;
    CHECK_INT(lgetxattr(link, name, buf, sizeof buf), -1);
    CHECK(errno == ENODATA || errno == EPERM);

    check_case("create and replace");
    errno = 0;
    CHECK_INT(setxattr(file, name, "x", 1, XATTR_CREATE), -1);
    CHECK_INT(errno, EEXIST);
    CHECK_INT(fsetxattr(fd, name, "other", 5, XATTR_REPLACE), 0);
    CHECK_INT(fgetxattr(fd, name, buf, sizeof buf), 5);
    CHECK_MEM(buf, "other", 5);
    errno = 0;
    CHECK_INT(setxattr(file, "trusted.none", "x", 1, XATTR_REPLACE), -1);
    CHECK_INT(errno, ENODATA);
    /* Flags 0 create or replace. On a regular file, lsetxattr acts on the file itself. */
    CHECK_INT(lsetxattr(file, "trusted.second", "2", 1, 0), 0);

    check_case("list");
    ssize_t need = listxattr(file, 0, 0);
    /* Names are stored with terminators: 12+1 for "trusted.keel" and 14+1 for "trusted.second", so
       28 bytes. */
    CHECK_INT(need, (long long)(strlen(name) + 1 + strlen("trusted.second") + 1));
    CHECK_INT(listxattr(file, buf, sizeof buf), need);
    int found = 0;
    /* Steps through the names one terminator at a time. The order of names in the list is not
       assumed. */
    for (char *at = buf; at < buf + need; at += strlen(at) + 1)
        found += strcmp(at, name) == 0 || strcmp(at, "trusted.second") == 0;
    CHECK_INT(found, 2);
    CHECK_INT(flistxattr(fd, buf, sizeof buf), need);
    CHECK_INT(llistxattr(file, buf, sizeof buf), need);
    errno = 0;
    CHECK_INT(listxattr(file, buf, 3), -1);
    CHECK_INT(errno, ERANGE);

    check_case("remove");
    CHECK_INT(removexattr(file, name), 0);
    CHECK_INT(fremovexattr(fd, "trusted.second"), 0);
    errno = 0;
    CHECK_INT(getxattr(file, name, buf, sizeof buf), -1);
    CHECK_INT(errno, ENODATA);
    errno = 0;
    CHECK_INT(lremovexattr(file, name), -1);
    CHECK_INT(errno, ENODATA);
    /* With both attributes removed, the list is empty and its length is 0. */
    CHECK_INT(listxattr(file, buf, sizeof buf), 0);
    close(fd);
    unlink(link);
    unlink(file);
    return check_done();
}
