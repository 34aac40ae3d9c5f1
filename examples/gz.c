/* gz: a small gzip-compatible compressor on the zlib inside keel.

     gz [-d] [-c] [-k] [-f] [-v] [-1..-9] [file...]

   Each file is compressed into file.gz (or, with -d, file.gz is expanded
   into file) and the input is removed afterwards unless -k is given; an
   existing output file is left alone unless -f is given. With no file, or
   with -c, the result goes to standard output and the input is kept; with
   no file at all gz reads standard input. Files written by gzip(1),
   several members one after the other included, expand like gz's own.
   -v reports the sizes on standard error.

   The data moves through read and write on plain descriptors with
   deflate/inflate in between; windowBits 15 + 16 asks zlib for the gzip
   wrapper (header and CRC-32 trailer) instead of the zlib one. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#define CHUNK 16384
#define GZIP_WINDOW (15 + 16)

static int level = Z_DEFAULT_COMPRESSION;
static int decompress, to_stdout, keep, force, verbose;
static const char *program = "gz";

/* Byte counts of the file being handled, for -v. */
static unsigned long long bytes_in, bytes_out;

static int write_all(int fd, const unsigned char *p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        p += w;
        n -= (size_t)w;
        bytes_out += (size_t)w;
    }
    return 0;
}

static ssize_t read_some(int fd, unsigned char *p, size_t n) {
    ssize_t r;
    do r = read(fd, p, n);
    while (r < 0 && errno == EINTR);
    if (r > 0) bytes_in += (size_t)r;
    return r;
}

/* Returns NULL on success, else what went wrong. */
static const char *squeeze(int in, int out) {
    static unsigned char ibuf[CHUNK], obuf[CHUNK];
    z_stream z;
    memset(&z, 0, sizeof z);
    if (deflateInit2(&z, level, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return "cannot start the compressor";
    const char *problem = NULL;
    int flush = Z_NO_FLUSH;
    while (!problem && flush != Z_FINISH) {
        ssize_t n = read_some(in, ibuf, sizeof ibuf);
        if (n < 0) {
            problem = strerror(errno);
            break;
        }
        flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = ibuf;
        z.avail_in = (uInt)n;
        do {    /* deflate until it stops filling whole output chunks */
            z.next_out = obuf;
            z.avail_out = sizeof obuf;
            deflate(&z, flush);
            if (write_all(out, obuf, sizeof obuf - z.avail_out) < 0) {
                problem = strerror(errno);
                break;
            }
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return problem;
}

static const char *expand(int in, int out) {
    static unsigned char ibuf[CHUNK], obuf[CHUNK];
    z_stream z;
    memset(&z, 0, sizeof z);
    if (inflateInit2(&z, GZIP_WINDOW) != Z_OK) return "cannot start the decompressor";
    const char *problem = NULL;
    int started = 0, member_done = 0;
    while (!problem) {
        if (z.avail_in == 0) {
            ssize_t n = read_some(in, ibuf, sizeof ibuf);
            if (n < 0) {
                problem = strerror(errno);
                break;
            }
            if (n == 0) break;
            z.next_in = ibuf;
            z.avail_in = (uInt)n;
        }
        if (member_done) {  /* more bytes after a member: the next one */
            inflateReset(&z);
            member_done = 0;
        }
        started = 1;
        z.next_out = obuf;
        z.avail_out = sizeof obuf;
        int ret = inflate(&z, Z_NO_FLUSH);
        if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR)
            problem = ret == Z_MEM_ERROR ? "out of memory"
                      : z.msg             ? z.msg
                                          : "not in gzip format";
        else if (write_all(out, obuf, sizeof obuf - z.avail_out) < 0)
            problem = strerror(errno);
        member_done = ret == Z_STREAM_END;
    }
    if (!problem && !started) problem = "empty input";
    if (!problem && !member_done) problem = "unexpected end of input";
    inflateEnd(&z);
    return problem;
}

static void report(const char *name) {
    if (!verbose) return;
    unsigned long long plain = decompress ? bytes_out : bytes_in;
    unsigned long long packed = decompress ? bytes_in : bytes_out;
    fprintf(stderr, "%s: %llu bytes plain, %llu bytes compressed\n", name,
            plain, packed);
}

/* One file (or standard input when name is NULL); 0 on success. */
static int handle(const char *name) {
    bytes_in = bytes_out = 0;
    if (!name) {
        const char *problem = decompress ? expand(0, 1) : squeeze(0, 1);
        if (problem) {
            fprintf(stderr, "%s: standard input: %s\n", program, problem);
            return 1;
        }
        report("standard input");
        return 0;
    }

    size_t len = strlen(name);
    char *target = NULL;
    if (decompress) {
        if (len < 4 || strcmp(name + len - 3, ".gz") != 0) {
            fprintf(stderr, "%s: %s: name does not end in .gz\n", program, name);
            return 1;
        }
        if (!to_stdout) target = strndup(name, len - 3);
    } else if (!to_stdout) {
        if (asprintf(&target, "%s.gz", name) < 0) target = NULL;
    }
    if (!to_stdout && !target) {
        fprintf(stderr, "%s: out of memory\n", program);
        return 1;
    }

    int in = open(name, O_RDONLY);
    if (in < 0) {
        fprintf(stderr, "%s: %s: %s\n", program, name, strerror(errno));
        free(target);
        return 1;
    }
    int out = 1;
    if (target) {
        out = open(target, O_WRONLY | O_CREAT | (force ? O_TRUNC : O_EXCL), 0644);
        if (out < 0) {
            fprintf(stderr, "%s: %s: %s\n", program, target, strerror(errno));
            close(in);
            free(target);
            return 1;
        }
    }

    const char *problem = decompress ? expand(in, out) : squeeze(in, out);
    close(in);
    if (target && close(out) < 0 && !problem) problem = strerror(errno);
    if (problem) {
        fprintf(stderr, "%s: %s: %s\n", program, name, problem);
        if (target) unlink(target);  /* never leave half a file behind */
    } else {
        report(name);
        if (target && !keep) unlink(name);
    }
    free(target);
    return problem ? 1 : 0;
}

int main(int argc, char **argv) {
    int c;
    while ((c = getopt(argc, argv, "dckfv123456789")) != -1) {
        switch (c) {
        case 'd': decompress = 1; break;
        case 'c': to_stdout = 1; break;
        case 'k': keep = 1; break;
        case 'f': force = 1; break;
        case 'v': verbose = 1; break;
        case '?':
            fprintf(stderr, "usage: %s [-d] [-c] [-k] [-f] [-v] [-1..-9] [file...]\n", program);
            return 2;
        default: level = c - '0'; break;
        }
    }
    if (optind >= argc) return handle(NULL);
    int status = 0;
    for (int i = optind; i < argc; i++) status |= handle(argv[i]);
    return status;
}
