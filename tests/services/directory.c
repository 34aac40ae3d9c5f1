/* Directory streams: every entry of a large directory exactly once across
   several getdents64 batches, records handed out in place, the end and the
   errors, descriptor release, scandir's filter, order, copies and array
   growth, alphasort's byte order, and a directory read that fails part-way
   (a /proc/PID directory whose process is reaped while it is read). */
#include <dirent.h>
#include <keel/extras.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "check.h"

#define MANY 500

static char base[200];

/* Entry i is "e" + three digits + (i & 31) times 'x': record lengths vary
   from 24 to 56 bytes, so the batches end at varying places. */
static void entry_name(char *out, int i) {
    int n = snprintf(out, 64, "e%03d", i);
    for (int k = 0; k < (i & 31); k++) out[n++] = 'x';
    out[n] = 0;
}

/* The i of an entry name, or -1 for any other name. */
static int entry_index(const char *name) {
    if (name[0] != 'e') return -1;
    int i = 0;
    for (int k = 1; k <= 3; k++) {
        if (name[k] < '0' || name[k] > '9') return -1;
        i = i * 10 + (name[k] - '0');
    }
    if (i >= MANY) return -1;
    int k = 4;
    while (name[k] == 'x') k++;
    return name[k] == 0 && k - 4 == (i & 31) ? i : -1;
}

static void path_in(char *out, const char *dir, const char *name) {
    strcpy(out, dir);
    strcat(out, "/");
    strcat(out, name);
}

/* The lowest free descriptor number: equal before and after an operation
   when the operation left no descriptor open. */
static int lowest_free_descriptor(void) {
    int fd = open("/dev/null", O_RDONLY);
    close(fd);
    return fd;
}

static struct {
    unsigned long long ino;
    long long off;
    unsigned reclen;
    unsigned char type;
    int index; /* entry index, -2 for ".", -3 for ".." */
} delivered[MANY + 2];
static int delivered_count;

static int index_of(const char *name) {
    if (strcmp(name, ".") == 0) return -2;
    if (strcmp(name, "..") == 0) return -3;
    return entry_index(name);
}

static void read_large_directory(const char *many) {
    check_case("readdir: hundreds of entries across several batches");
    static int seen[MANY];
    int dots = 0, dotdots = 0, strangers = 0, batches = 0;
    DIR *dir = opendir(many);
    CHECK(dir != NULL);
    if (dir == NULL) return;
    const char *buffer = (const char *)dir->entry_buffer;
    struct dirent *e;
    errno = 4321;
    while ((e = readdir(dir)) != NULL) {
        /* In place: every record lies inside the stream's own buffer. */
        CHECK((const char *)e >= buffer && (const char *)e + e->d_reclen <= buffer + DIR_BUFFER_SIZE);
        if ((const char *)e == buffer) batches++;
        CHECK((e->d_reclen & 7) == 0 && e->d_reclen >= 24 && e->d_reclen <= 280);
        CHECK(19 + strlen(e->d_name) < e->d_reclen);
        int i = index_of(e->d_name);
        if (delivered_count < MANY + 2) {
            delivered[delivered_count].ino = e->d_ino;
            delivered[delivered_count].off = e->d_off;
            delivered[delivered_count].reclen = e->d_reclen;
            delivered[delivered_count].type = e->d_type;
            delivered[delivered_count].index = i;
        }
        delivered_count++;
        if (i == -2) {
            dots++;
            CHECK_INT(e->d_type, DT_DIR);
        } else if (i == -3) {
            dotdots++;
            CHECK_INT(e->d_type, DT_DIR);
        } else if (i >= 0) {
            seen[i]++;
            CHECK_INT(e->d_type, DT_REG);
            CHECK(e->d_ino != 0);
        } else {
            strangers++;
        }
    }
    CHECK_INT(errno, 4321); /* the end is no error */
    CHECK_INT(delivered_count, MANY + 2);
    CHECK_INT(dots, 1);
    CHECK_INT(dotdots, 1);
    CHECK_INT(strangers, 0);
    int once = 0;
    for (int i = 0; i < MANY; i++) once += seen[i] == 1;
    CHECK_INT(once, MANY);
    CHECK(batches >= 3);

    check_case("readdir: null again after the end");
    CHECK(readdir(dir) == NULL);
    CHECK(readdir(dir) == NULL);
    CHECK_INT(dir->bytes_left, 0);
    CHECK_INT(errno, 4321);
    CHECK_INT(closedir(dir), 0);
}

static void read_empty_directory(const char *empty) {
    check_case("readdir: an empty directory gives . and .. only");
    DIR *dir = opendir(empty);
    CHECK(dir != NULL);
    if (dir == NULL) return;
    int dots = 0, others = 0;
    struct dirent *e;
    for (int n = 0; n < 4 && (e = readdir(dir)) != NULL; n++) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0)
            dots++;
        else
            others++;
    }
    CHECK_INT(dots, 2);
    CHECK_INT(others, 0);
    CHECK(readdir(dir) == NULL);
    CHECK(readdir(dir) == NULL);
    CHECK_INT(closedir(dir), 0);
}

static void open_errors(const char *many) {
    static const struct {
        const char *name;
        int error;
    } rows[] = {
        {"regular-file", ENOTDIR},
        {"missing", ENOENT},
        {"missing/below", ENOENT},
        {"regular-file/below", ENOTDIR},
    };
    char path[512];
    for (unsigned r = 0; r < sizeof rows / sizeof rows[0]; r++) {
        check_case(rows[r].name);
        path_in(path, base, rows[r].name);
        int before = lowest_free_descriptor();
        errno = 0;
        CHECK(opendir(path) == NULL);
        CHECK_INT(errno, rows[r].error);
        CHECK_INT(lowest_free_descriptor(), before);

        struct dirent **list = (struct dirent **)&list;
        errno = 0;
        CHECK_INT(scandir(path, &list, NULL, alphasort), -1);
        CHECK_INT(errno, rows[r].error);
        CHECK_PTR(list, &list); /* not written on failure */
        CHECK_INT(lowest_free_descriptor(), before);
    }
    (void)many;
}

static void descriptor_release(const char *many) {
    check_case("closedir releases the descriptor");
    int before = lowest_free_descriptor();
    DIR *dir = opendir(many);
    CHECK(dir != NULL);
    if (dir == NULL) return;
    int fd = dir->dir_fd;
    CHECK_INT(fd, before);
    CHECK_INT(dir->bytes_left, 0);
    CHECK_INT(fcntl(fd, F_GETFD), 0); /* inherited across exec */
    CHECK(readdir(dir) != NULL);
    CHECK_INT(closedir(dir), 0);
    errno = 0;
    CHECK_INT(fcntl(fd, F_GETFD), -1);
    CHECK_INT(errno, EBADF);
    CHECK_INT(lowest_free_descriptor(), before);

    check_case("closedir reports a failed close and still releases the stream");
    dir = opendir(many);
    CHECK(dir != NULL);
    if (dir == NULL) return;
    close(dir->dir_fd);
    errno = 0;
    CHECK_INT(closedir(dir), -1);
    CHECK_INT(errno, EBADF);
}

static int kept_limit;
static int filter_calls;
static int keep_below_limit(const struct dirent *e) {
    filter_calls++;
    int i = entry_index(e->d_name);
    return i >= 0 && i < kept_limit;
}

static int count_all(const struct dirent *e) {
    (void)e;
    filter_calls++;
    return 1;
}

static int keep_all(const struct dirent *e) {
    (void)e;
    return 1;
}

/* Capacity of the pointer array, read from its heap block's size. */
static unsigned array_bytes(void *list) {
    return ((struct heap_block *)((char *)list - BLOCK_HEADER_SIZE))->size - BLOCK_HEADER_SIZE;
}

static void scandir_filter_sort_growth(const char *many) {
    static const struct {
        int kept;
        int capacity;
    } rows[] = {{1, 15}, {14, 15}, {15, 15}, {16, 30}, {30, 30}, {31, 60}, {61, 120}, {MANY, 960}};
    char name[64];
    for (unsigned r = 0; r < sizeof rows / sizeof rows[0]; r++) {
        check_case("scandir: filter, alphasort and array growth");
        kept_limit = rows[r].kept;
        filter_calls = 0;
        struct dirent **list = NULL;
        int before = lowest_free_descriptor();
        int n = scandir(many, &list, keep_below_limit, alphasort);
        CHECK_INT(n, rows[r].kept);
        CHECK_INT(filter_calls, MANY + 2);
        CHECK_INT(lowest_free_descriptor(), before);
        if (n != rows[r].kept || list == NULL) continue;
        int in_order = 0;
        for (int j = 0; j < n; j++) {
            entry_name(name, j); /* strcmp order of these names is index order */
            in_order += strcmp(list[j]->d_name, name) == 0 && list[j]->d_type == DT_REG;
        }
        CHECK_INT(in_order, n);
        unsigned bytes = array_bytes(list);
        unsigned wanted = 4u * (unsigned)rows[r].capacity;
        CHECK(bytes >= wanted && bytes < wanted + 48);
        for (int j = 0; j < n; j++) {
            /* Each copy is a block of its own, room for the longest record. */
            CHECK(array_bytes(list[j]) >= 280);
            free(list[j]);
        }
        free(list);
    }

    check_case("scandir: a filter that keeps nothing");
    kept_limit = 0;
    struct dirent **list = (struct dirent **)&list;
    CHECK_INT(scandir(many, &list, keep_below_limit, alphasort), 0);
    CHECK(list == NULL);

    check_case("scandir: no compar keeps readdir's order, copies whole records");
    list = NULL;
    int n = scandir(many, &list, keep_all, NULL);
    CHECK_INT(n, delivered_count);
    int same = 0;
    for (int j = 0; list != NULL && j < n && j < MANY + 2; j++) {
        same += index_of(list[j]->d_name) == delivered[j].index &&
                list[j]->d_ino == delivered[j].ino && list[j]->d_off == delivered[j].off &&
                list[j]->d_reclen == delivered[j].reclen && list[j]->d_type == delivered[j].type;
    }
    CHECK_INT(same, delivered_count);
    for (int j = 0; list != NULL && j < n; j++) free(list[j]);
    free(list);

    check_case("scandir: no filter, whole directory sorted");
    list = NULL;
    n = scandir(many, &list, NULL, alphasort);
    CHECK_INT(n, MANY + 2);
    if (n == MANY + 2 && list != NULL) {
        CHECK_STR(list[0]->d_name, ".");
        CHECK_STR(list[1]->d_name, "..");
        entry_name(name, MANY - 1);
        CHECK_STR(list[MANY + 1]->d_name, name);
        int ascending = 0;
        for (int j = 1; j < n; j++) ascending += strcmp(list[j - 1]->d_name, list[j]->d_name) < 0;
        CHECK_INT(ascending, n - 1);
        for (int j = 0; j < n; j++) free(list[j]);
        free(list);
    }
}

static void alphasort_table(void) {
    static const struct {
        const char *a, *b;
        int sign;
    } rows[] = {
        {"B", "a", -1},      {"a", "B", 1},       {"abc", "abc", 0}, {"ab", "abc", -1},
        {"abc", "ab", 1},    {"\xe9", "z", 1},    {"z", "\xe9", -1}, {"", "a", -1},
        {"a-1", "a.1", -1},  {"A", "A", 0},
    };
    static struct dirent x, y;
    for (unsigned r = 0; r < sizeof rows / sizeof rows[0]; r++) {
        check_case(rows[r].a);
        strcpy(x.d_name, rows[r].a);
        strcpy(y.d_name, rows[r].b);
        const struct dirent *px = &x, *py = &y;
        int v = alphasort(&px, &py);
        CHECK_INT(v < 0 ? -1 : v > 0 ? 1 : 0, rows[r].sign);
    }
}

/* A child that sits in pause(); its /proc directory (by the pid /proc
   knows it under) vanishes when it is killed and reaped. */
static pid_t victim;
static char victim_dir[64];

static int start_victim(void) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    victim = fork();
    if (victim == 0) {
        char link[32];
        ssize_t n = readlink("/proc/self", link, sizeof link - 1);
        if (n < 0) n = 0;
        (void)!write(fds[1], link, (size_t)n);
        close(fds[1]);
        for (;;) pause();
    }
    close(fds[1]);
    char link[32];
    ssize_t n = read(fds[0], link, sizeof link - 1);
    close(fds[0]);
    if (victim < 0 || n <= 0) return 0;
    link[n] = 0;
    snprintf(victim_dir, sizeof victim_dir, "/proc/%s", link);
    return 1;
}

static void stop_victim(void) {
    kill(victim, SIGKILL);
    wait4(victim, NULL, 0, NULL);
}

static int reap_on_first(const struct dirent *e) {
    (void)e;
    if (filter_calls++ == 0) stop_victim();
    return 1;
}

static void failing_read(void) {
    check_case("readdir: a failed getdents64 gives null with errno");
    CHECK(start_victim());
    DIR *dir = opendir(victim_dir);
    CHECK(dir != NULL);
    if (dir != NULL) {
        CHECK(readdir(dir) != NULL);
        stop_victim();
        errno = 0;
        int more = 0;
        while (readdir(dir) != NULL) more++;
        CHECK_INT(errno, ENOENT);
        CHECK(more > 0); /* the rest of the first batch still came */
        CHECK_INT(closedir(dir), 0);
    } else {
        stop_victim();
    }

    check_case("scandir: a read failing part-way is an error, not a short list");
    CHECK(start_victim());
    filter_calls = 0;
    int before = lowest_free_descriptor();
    struct dirent **list = (struct dirent **)&list;
    errno = 0;
    CHECK_INT(scandir(victim_dir, &list, reap_on_first, alphasort), -1);
    CHECK_INT(errno, ENOENT);
    CHECK(filter_calls > 1);
    CHECK_PTR(list, &list);
    CHECK_INT(lowest_free_descriptor(), before);
}

/* The total size of the heap's free blocks, and how many there are. */
static unsigned long free_bytes(int *blocks) {
    unsigned long total = 0;
    *blocks = 0;
    for (struct heap_block *b = heap_sentinel.free_next; b != &heap_sentinel; b = b->free_next) {
        total += b->size;
        ++*blocks;
    }
    return total;
}

/* Keeps the compiler from pairing up and dropping a malloc and a free. */
#define KEEP(p) __asm__ volatile("" ::"r"(p) : "memory")

/* One no-memory case, in a child of its own: the address space is used
   up and the heap holds exactly one free block of about size bytes, so
   scandir runs out inside it (at the stream, at a copy or at the array's
   growth, depending on the size). It must report ENOMEM, write nothing
   to the caller and give every byte back. The exit status is 255 when a
   check failed, else the number of entries scandir looked at. */
static int no_memory_child(const char *many, unsigned size) {
    void *keep = malloc(size);
    KEEP(keep);
    if (!CHECK(keep != NULL)) return 255;
    for (unsigned long length = 1ul << 30; length >= 4096;) {
        void *p = mmap(0, length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) length >>= 1;
    }
    while (heap_sentinel.free_next != &heap_sentinel) {
        void *p = malloc(heap_sentinel.free_next->size - BLOCK_HEADER_SIZE);
        KEEP(p);
        if (!CHECK(p != NULL)) return 255;
    }
    free(keep);
    /* Read the heap afresh: GCC assumes free leaves other memory alone. */
    __asm__ volatile("" ::: "memory");
    int blocks_before, blocks_after;
    unsigned long before = free_bytes(&blocks_before);
    CHECK_INT(blocks_before, 1);
    int fds_before = lowest_free_descriptor();

    struct dirent **list = (struct dirent **)&list;
    filter_calls = 0;
    errno = 0;
    CHECK_INT(scandir(many, &list, count_all, alphasort), -1);
    CHECK_INT(errno, ENOMEM);
    CHECK_PTR(list, &list);
    CHECK_INT(lowest_free_descriptor(), fds_before);
    unsigned long after = free_bytes(&blocks_after);
    CHECK_UINT(after, before);
    CHECK_INT(blocks_after, blocks_before);
    return check_failed_count != 0 ? 255 : filter_calls;
}

static void scandir_no_memory(const char *many) {
    check_case("scandir: out of memory, everything released");
    /* Too small for the stream; room for a copy or two; then sizes around
       the sixteenth copy, which needs the array to grow from 15 to 30
       pointers: at some of them the copy fits and the growth fails. */
    static const unsigned sizes[] = {1024, 4400, 8900, 8964, 9028, 9092, 9156, 9220, 9284};
    int reached_growth = 0;
    for (unsigned i = 0; i < sizeof sizes / sizeof sizes[0]; i++) {
        pid_t pid = fork();
        if (pid == 0) _exit(no_memory_child(many, sizes[i]));
        int status = -1;
        CHECK_INT(wait4(pid, &status, 0, 0), pid);
        if (!CHECK(WIFEXITED(status) && WEXITSTATUS(status) != 255)) break;
        if (i == 0) CHECK_INT(WEXITSTATUS(status), 0); /* opendir failed */
        reached_growth |= WEXITSTATUS(status) >= 16;
    }
    CHECK(reached_growth);
}

int main(void) {
    char many[512], empty[512], path[512], name[64];
    check_temp_path(base, sizeof base, "dirs");
    CHECK_INT(mkdir(base, 0700), 0);
    path_in(many, base, "many");
    path_in(empty, base, "empty");
    CHECK_INT(mkdir(many, 0700), 0);
    CHECK_INT(mkdir(empty, 0700), 0);
    path_in(path, base, "regular-file");
    close(open(path, O_WRONLY | O_CREAT, 0600));
    int made = 0;
    for (int i = 0; i < MANY; i++) {
        char file[512];
        entry_name(name, i);
        path_in(file, many, name);
        int fd = open(file, O_WRONLY | O_CREAT | O_EXCL, 0600);
        made += fd >= 0;
        close(fd);
    }
    CHECK_INT(made, MANY);

    read_large_directory(many);
    read_empty_directory(empty);
    open_errors(many);
    descriptor_release(many);
    scandir_filter_sort_growth(many);
    alphasort_table();
    failing_read();
    scandir_no_memory(many);
    return check_done();
}
