/* The machine's memory as /proc/meminfo states it, in bytes (0 when it
   cannot be read). qemu-user hands a 32-bit program the host's sysinfo
   figures cut to 32 bits, so on a host with more than 4 GiB the free and
   total figures are each taken modulo 4 GiB and their order says nothing;
   the tests compare those figures only when the total is whole. */
#include <stdio.h>

static unsigned long long memory_total_bytes(void) {
    FILE *f = fopen("/proc/meminfo", "r");
    if (f == NULL) return 0;
    unsigned long long kib = 0;
    char line[128];
    while (fgets(line, sizeof line, f) != NULL)
        if (sscanf(line, "MemTotal: %llu kB", &kib) == 1) break;
    fclose(f);
    return kib * 1024;
}

/* Whether a total of `total` units of `unit` bytes is the machine's whole
   memory, to within one unit (the kernel may scale its figures). */
static int memory_total_is_whole(unsigned long long total, unsigned long long unit) {
    unsigned long long real = memory_total_bytes(), seen = total * unit;
    unsigned long long slack = unit > 4096 ? unit : 4096;
    return real != 0 && seen + slack > real && seen < real + slack;
}
