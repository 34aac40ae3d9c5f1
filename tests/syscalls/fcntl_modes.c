/* open as programs write it with only <fcntl.h> and <unistd.h>: the mode
   constants and SEEK_* come with <fcntl.h>. */
#include <fcntl.h>
#include <unistd.h>

#include "check.h"

int main(void) {
    char path[256];
    struct stat st;
    int fd;

    check_case("mode bits from <fcntl.h>");
    check_temp_path(path, sizeof path, "modes");
    unlink(path);
    umask(0);
    fd = open(path, O_CREAT | O_RDWR | O_EXCL, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    CHECK(fd >= 0);
    CHECK_INT(fstat(fd, &st), 0);
    CHECK_UINT(st.st_mode & 07777, 0644);
    CHECK(S_ISREG(st.st_mode));

    check_case("SEEK_* from <fcntl.h>");
    CHECK_INT(write(fd, "abcdef", 6), 6);
    CHECK_INT(lseek(fd, -2, SEEK_END), 4);
    CHECK_INT(lseek(fd, 1, SEEK_CUR), 5);
    CHECK_INT(lseek(fd, 0, SEEK_SET), 0);
    CHECK_INT(close(fd), 0);
    CHECK_INT(unlink(path), 0);
    return check_done();
}
