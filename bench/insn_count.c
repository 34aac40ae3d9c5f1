/* A qemu TCG plugin that counts the guest instructions a program executes,
 * and the translated blocks qemu runs for them.
 *
 *   qemu-arm -plugin insn_count.so,out=FILE PROGRAM...
 *       writes "instructions blocks" to FILE (or to qemu's log when out=
 *       is absent).
 *   qemu-arm -plugin insn_count.so,out=FILE,symbols=SYMS[,blocks=1] PROGRAM...
 *       writes one line per function instead, most first: "count percent
 *       name", of instructions, or with blocks=1 of blocks (each counted
 *       in the function it starts in). SYMS holds "address size name"
 *       lines, as `nm -S --defined-only` prints them (hexadecimal); what
 *       lies outside every listed function counts as "[elsewhere]".
 *
 * Each translated block adds its length to the total when it runs (or
 * each instruction to its function's counter), so the figure is what the
 * guest executed, whatever qemu made of it. A block ends at every branch,
 * and qemu's own work per block (entering it, finding the next) is much
 * of what emulated code costs: the block count follows run time more
 * closely than the instruction count does. */
#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "qemu-plugin.h"

QEMU_PLUGIN_EXPORT int qemu_plugin_version = QEMU_PLUGIN_VERSION;

struct function {
    uint64_t start, end;
    char *name;
    uint64_t count;
};

static uint64_t total, blocks;
static int count_blocks;
static struct function *functions;
static size_t function_count;
static struct function elsewhere = {0, 0, "[elsewhere]", 0};
static char *out_path;

static int by_start(const void *a, const void *b) {
    const struct function *x = a, *y = b;
    return x->start < y->start ? -1 : x->start > y->start;
}

static int by_count(const void *a, const void *b) {
    const struct function *x = *(struct function *const *)a, *y = *(struct function *const *)b;
    return x->count < y->count ? 1 : x->count > y->count ? -1 : 0;
}

static int read_symbols(const char *path) {
    FILE *f = fopen(path, "r");
    if (f == NULL) return -1;
    char line[4096];
    size_t capacity = 0;
    while (fgets(line, sizeof line, f) != NULL) {
        uint64_t address, size;
        char type, name[3000];
        if (sscanf(line, "%" SCNx64 " %" SCNx64 " %c %2999[^\n]", &address, &size, &type, name) != 4)
            continue;
        if (size == 0 || (type != 't' && type != 'T' && type != 'W' && type != 'w')) continue;
        if (function_count == capacity) {
            capacity = capacity ? 2 * capacity : 1024;
            functions = realloc(functions, capacity * sizeof *functions);
        }
        functions[function_count++] = (struct function){address, address + size, strdup(name), 0};
    }
    fclose(f);
    qsort(functions, function_count, sizeof *functions, by_start);
    return 0;
}

static struct function *function_at(uint64_t address) {
    size_t low = 0, high = function_count;
    while (low < high) {
        size_t mid = low + (high - low) / 2;
        if (functions[mid].start <= address) low = mid + 1;
        else high = mid;
    }
    if (low > 0 && address < functions[low - 1].end) return &functions[low - 1];
    return &elsewhere;
}

static void on_translate(qemu_plugin_id_t id, struct qemu_plugin_tb *tb) {
    (void)id;
    size_t n = qemu_plugin_tb_n_insns(tb);
    if (function_count == 0) {
        qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &total, n);
        qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &blocks, 1);
        return;
    }
    if (count_blocks) {
        struct function *f = function_at(qemu_plugin_insn_vaddr(qemu_plugin_tb_get_insn(tb, 0)));
        qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &f->count, 1);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        struct qemu_plugin_insn *insn = qemu_plugin_tb_get_insn(tb, i);
        struct function *f = function_at(qemu_plugin_insn_vaddr(insn));
        qemu_plugin_register_vcpu_insn_exec_inline(insn, QEMU_PLUGIN_INLINE_ADD_U64, &f->count, 1);
    }
}

static void report(qemu_plugin_id_t id, void *data) {
    (void)id;
    (void)data;
    FILE *out = out_path ? fopen(out_path, "w") : NULL;
    char line[4200];
    if (function_count == 0) {
        snprintf(line, sizeof line, "%" PRIu64 " %" PRIu64 "\n", total, blocks);
        if (out) fputs(line, out);
        else qemu_plugin_outs(line);
    } else {
        struct function **order = malloc((function_count + 1) * sizeof *order);
        uint64_t sum = elsewhere.count;
        for (size_t i = 0; i < function_count; ++i) {
            order[i] = &functions[i];
            sum += functions[i].count;
        }
        order[function_count] = &elsewhere;
        qsort(order, function_count + 1, sizeof *order, by_count);
        for (size_t i = 0; i <= function_count && order[i]->count != 0; ++i) {
            snprintf(line, sizeof line, "%12" PRIu64 " %6.2f%% %s\n", order[i]->count,
                     100.0 * (double)order[i]->count / (double)(sum ? sum : 1), order[i]->name);
            if (out) fputs(line, out);
            else qemu_plugin_outs(line);
        }
        snprintf(line, sizeof line, "%12" PRIu64 " total\n", sum);
        if (out) fputs(line, out);
        else qemu_plugin_outs(line);
        free(order);
    }
    if (out) fclose(out);
}

QEMU_PLUGIN_EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info,
                                           int argc, char **argv) {
    (void)info;
    for (int i = 0; i < argc; ++i) {
        if (strncmp(argv[i], "out=", 4) == 0) {
            out_path = strdup(argv[i] + 4);
        } else if (strcmp(argv[i], "blocks=1") == 0) {
            count_blocks = 1;
        } else if (strncmp(argv[i], "symbols=", 8) == 0) {
            if (read_symbols(argv[i] + 8) != 0) {
                fprintf(stderr, "insn_count: cannot read %s\n", argv[i] + 8);
                return -1;
            }
        } else {
            fprintf(stderr, "insn_count: unknown argument %s\n", argv[i]);
            return -1;
        }
    }
    qemu_plugin_register_vcpu_tb_trans_cb(id, on_translate);
    qemu_plugin_register_atexit_cb(id, report, NULL);
    return 0;
}
