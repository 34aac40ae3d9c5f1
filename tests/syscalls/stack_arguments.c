/* Kernel arguments 5 and 6 travel on the caller's stack; 64-bit offsets
   take an aligned register pair or stack slot. These calls only work when
   the dispatcher loads them from the right place. */
#include <errno.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "check.h"

/* IPv4 socket address, laid out by hand (port and address big-endian). */
struct ipv4_address {
    unsigned short family;
    unsigned char port[2];
    unsigned char address[4];
    unsigned char zero[8];
};

static void large_file_offsets(void) {
    char path[256];
    check_temp_path(path, sizeof path, "sparse");
    int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0600);
    CHECK(fd >= 0);

    const off_t far = 0x123456789LL; /* beyond 4 GiB, odd low word */
    check_case("pwrite/pread beyond 4 GiB");
    CHECK_INT(pwrite(fd, "keel", 4, far), 4);
    char back[4] = {0};
    CHECK_INT(pread(fd, back, 4, far), 4);
    CHECK_MEM(back, "keel", 4);
    /* The bytes really sit at that offset: the file's size says so. */
    struct stat st;
    CHECK_INT(fstat(fd, &st), 0);
    CHECK_INT(st.st_size, far + 4);

    check_case("lseek beyond 4 GiB");
    CHECK_INT(lseek(fd, far + 1, SEEK_SET), far + 1);
    CHECK_INT(read(fd, back, 3), 3);
    CHECK_MEM(back, "eel", 3);
    CHECK_INT(lseek(fd, 0, SEEK_CUR), far + 4);
    CHECK_INT(lseek(fd, -2, SEEK_END), far + 2);
    errno = 0;
    CHECK_INT(lseek(fd, -1, SEEK_SET), -1);
    CHECK_INT(errno, EINVAL);

    check_case("ftruncate to 5 GiB");
    CHECK_INT(ftruncate(fd, 0x140000000LL), 0);
    CHECK_INT(fstat(fd, &st), 0);
    CHECK_INT(st.st_size, 0x140000000LL);
    close(fd);
    unlink(path);
}

static void socket_addresses(void) {
    check_case("sendto/recvfrom with addresses (arguments 5 and 6)");
    int receiver = socket(AF_INET, SOCK_DGRAM, 0);
    int sender = socket(AF_INET, SOCK_DGRAM, 0);
    CHECK(receiver >= 0 && sender >= 0);

    struct ipv4_address here = {AF_INET, {0, 0}, {127, 0, 0, 1}, {0}};
    CHECK_INT(bind(receiver, (struct sockaddr *)&here, sizeof here), 0);
    socklen_t len = sizeof here;
    CHECK_INT(getsockname(receiver, (struct sockaddr *)&here, &len), 0);
    CHECK(here.port[0] != 0 || here.port[1] != 0);

    CHECK_INT(sendto(sender, "ping", 4, 0, (struct sockaddr *)&here, sizeof here), 4);

    struct ipv4_address from = {0, {0, 0}, {0, 0, 0, 0}, {0}};
    socklen_t from_len = sizeof from;
    char buf[8] = {0};
    CHECK_INT(recvfrom(receiver, buf, sizeof buf, 0, (struct sockaddr *)&from, &from_len), 4);
    CHECK_MEM(buf, "ping", 4);
    /* The kernel filled in the sender's address through argument 5, and
       its length through argument 6. */
    CHECK_INT(from_len, sizeof from);
    CHECK_INT(from.family, AF_INET);
    CHECK_MEM(from.address, "\177\0\0\1", 4);
    close(sender);
    close(receiver);
}

int main(void) {
    large_file_offsets();
    socket_addresses();
    return check_done();
}
