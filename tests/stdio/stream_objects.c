/* The stream record, the open-stream list and the standard streams. */
#include <errno.h>
#include <fcntl.h>
#include <keel/extras.h>
#include <stdio.h>
#include <unistd.h>

#include "check.h"
#include "stream_fixtures.h"

/* Every test here hands fixed values to CHECK, so any change to the stream record's fields or
   buffer sizes has to be mirrored in these numbers. */
static void record_layout(void) {
    check_case("record layout");
    CHECK_UINT(sizeof(FILE), 40);
    CHECK_UINT(__builtin_offsetof(FILE, position), 8);
    CHECK_UINT(__builtin_offsetof(FILE, flags), 36);
    /* 16416 is 16384 + 32, the capacity and read_offset that fresh_stream expects of a new stream. */
    CHECK_UINT(STREAM_BUFFER_SIZE, 16416);
}

static void fresh_stream(void) {
    check_case("fresh stream on a regular file");
    const char *path = fixture_file("fresh", "0123456789", 10);
    int fd = open(path, O_RDONLY);
    /* The descriptor is moved to offset 4 before the stream exists, so the stream has to take its
       starting position from the descriptor rather than from 0. */
    CHECK_INT(lseek(fd, 4, SEEK_SET), 4);
    FILE *f = stream_create(fd, 0);
    CHECK(f != NULL);
    CHECK_INT(f->fd, fd);
    CHECK_INT(fileno(f), fd);
    CHECK_INT(f->position, 4);
    CHECK_UINT(f->count, 0);
    CHECK_INT(f->read_offset, 32);
    CHECK_UINT(f->capacity, 16384);
    CHECK_UINT(f->flags, 0);
    CHECK(f->buffer != NULL);
    /* The first byte read is '4', the fifth of the file, so reading starts at the descriptor's
       offset of 4. */
    CHECK_INT(fgetc(f), '4');
    fclose(f);

    check_case("a stream on a pipe");
    int p[2];
    CHECK_INT(pipe(p), 0);
    errno = 0;
    /* Creating a stream on a pipe still succeeds: the failed offset query leaves ESPIPE in errno,
       a position of -1 and only the unseekable flag. */
    FILE *g = stream_create(p[1], 0);
    CHECK(g != NULL);
    CHECK_INT(errno, ESPIPE); /* creation succeeded all the same */
    CHECK_INT(g->position, -1);
    CHECK_UINT(g->flags, STREAM_UNSEEKABLE);
    fclose(g);
    close(p[0]);
}

static void list_order(void) {
    check_case("standard streams");
    CHECK(stdin != NULL && stdout != NULL && stderr != NULL);
    CHECK_INT(fileno(stdin), 0);
    CHECK_INT(fileno(stdout), 1);
    CHECK_INT(fileno(stderr), 2);
    /* Forced modes, whatever the descriptors are. */
    CHECK_UINT(stdin->flags & ~(STREAM_EOF | STREAM_ERROR), STREAM_LINE_BUFFERED);
    CHECK_UINT(stdout->flags & ~(STREAM_EOF | STREAM_ERROR), STREAM_LINE_BUFFERED);
    CHECK_UINT(stderr->flags & ~(STREAM_EOF | STREAM_ERROR), STREAM_UNBUFFERED);
    /* From front to back the list runs stderr, stdout, stdin. */
    CHECK_PTR(stderr->next, stdout);
    CHECK_PTR(stdout->next, stdin);
    CHECK_PTR(stdout->prev, stderr);
    CHECK_PTR(stdin->prev, stdout);
    /* stdin ends the list: its next is the sentinel, which leads back to
       the newest stream. */
    CHECK_PTR(stdin->next->next, stderr);

    /* Each fopen links its stream in at the front, so b, opened last, comes before a, and a comes
       before stderr. */
    check_case("new streams in front, newest first");
    FILE *a = fopen(fixture_path("fresh"), "r");
    FILE *b = fopen(fixture_path("fresh"), "r");
    CHECK_PTR(b->next, a);
    CHECK_PTR(a->next, stderr);
    CHECK_PTR(stderr->prev, a);
    CHECK_PTR(a->prev, b);
    CHECK_PTR(stdin->next->next, b);
    fclose(a);
    fclose(b);
    /* After both fclose calls the sentinel leads to stderr again, so each closed stream has been
       unlinked. */
    CHECK_PTR(stdin->next->next, stderr);
}

int main(void) {
    record_layout();
    fresh_stream();
    list_order();
    return check_done();
}
