/* qsort and bsearch. qsort is checked against a reference (keys in order,
   every element still present exactly once) over many arrays and sizes,
   and its comb-sort passes are watched through the comparator: each pass
   is one sweep i = 0 .. count - gap - 1 comparing element i with element
   i + gap, the gaps shrink by 10/13 (9 and 10 become 11, 0 becomes 1),
   and the sort stops after the first gap-1 pass that exchanged nothing. */
#include <stdlib.h>

#include "check.h"

/* Test data: xorshift, no division. */
static unsigned random_state = 0x2545F491u;
static unsigned next_random(void) {
    random_state ^= random_state << 13;
    random_state ^= random_state >> 17;
    random_state ^= random_state << 5;
    return random_state;
}

/* An int element carries its key in the high bits and its original index
   in the low 12 bits; comparators look at the key only, so equal keys
   really are equal to the sort. */
#define INDEX_BITS 12
#define MAX_COUNT (1 << INDEX_BITS)
static int key_of(int v) { return v >> INDEX_BITS; }

static int reference_gap(int gap) {
    gap = (int)((unsigned)gap * 10u / 13u);
    if (gap == 9 || gap == 10) gap = 11;
    if (gap == 0) gap = 1;
    return gap;
}

/* The pass watcher, fed by the comparator. */
static struct {
    const int *base;
    int count;
    int gap;      /* gap of the current pass, 0 before the first */
    int next_low; /* index the next comparison of this pass must start at */
    int swapped;  /* the current pass saw a result > 0 */
    int passes;
    int calls;
    int errors;
    int first_gaps[16];
} watch;

static void watch_start(const int *base, int count) {
    watch.base = base;
    watch.count = count;
    watch.gap = 0;
    watch.next_low = 0;
    watch.swapped = 0;
    watch.passes = 0;
    watch.calls = 0;
    watch.errors = 0;
}

static int watched_compare(const void *a, const void *b) {
    const int *x = a, *y = b;
    int low = (int)(x - watch.base), high = (int)(y - watch.base);
    int gap = high - low;
    watch.calls++;
    if (watch.gap == 0 || watch.next_low == watch.count - watch.gap) {
        /* The previous pass is complete: a new one starts at 0 with the
           next gap, unless the previous was a gap-1 pass without
           exchanges, after which the sort must have stopped. */
        int expected = reference_gap(watch.gap == 0 ? watch.count : watch.gap);
        if (watch.gap == 1 && !watch.swapped) watch.errors++;
        if (low != 0 || gap != expected) watch.errors++;
        if (watch.passes < 16) watch.first_gaps[watch.passes] = gap;
        watch.passes++;
        watch.gap = gap;
        watch.next_low = 0;
        watch.swapped = 0;
    }
    if (low != watch.next_low || gap != watch.gap || low < 0 || high >= watch.count)
        watch.errors++;
    watch.next_low++;
    int kx = key_of(*x), ky = key_of(*y);
    int result = (kx > ky) - (kx < ky);
    if (result > 0) watch.swapped = 1;
    return result;
}

/* The watcher's verdict after qsort returned. */
static void watch_finish(void) {
    if (watch.count < 2) {
        CHECK_INT(watch.calls, 0);
        return;
    }
    CHECK_INT(watch.errors, 0);
    CHECK_INT(watch.gap, 1);
    CHECK_INT(watch.next_low, watch.count - 1);
    CHECK_INT(watch.swapped, 0);
}

static int array[MAX_COUNT];
static unsigned char seen[MAX_COUNT];

/* Keys in order and every original index present once, key unchanged. */
static void check_sorted(const int *a, const int *original_keys, int count) {
    int disorder = 0, lost = 0;
    for (int i = 0; i < count; i++) seen[i] = 0;
    for (int i = 0; i < count; i++) {
        if (i > 0 && key_of(a[i - 1]) > key_of(a[i])) disorder++;
        int index = a[i] & (MAX_COUNT - 1);
        if (index >= count || seen[index] || original_keys[index] != key_of(a[i])) lost++;
        else seen[index] = 1;
    }
    CHECK_INT(disorder, 0);
    CHECK_INT(lost, 0);
}

enum { RANDOM, SORTED, REVERSED, EQUAL, FEW_KEYS, NEGATIVE, SAWTOOTH, KINDS };
static const char *kind_names[KINDS] = {"random",    "sorted",   "reversed", "equal keys",
                                        "few keys",  "negative", "sawtooth"};

static int make_key(int kind, int i, int count) {
    switch (kind) {
    case RANDOM: return (int)(next_random() & 0x7ffff);
    case SORTED: return i;
    case REVERSED: return count - i;
    case EQUAL: return 7;
    case FEW_KEYS: return (int)(next_random() & 3);
    case NEGATIVE: return (int)(next_random() & 0xffff) - 0x8000;
    default: return i & 15;
    }
}

static int original_keys[MAX_COUNT];

static void sort_ints(int kind, int count) {
    for (int i = 0; i < count; i++) {
        original_keys[i] = make_key(kind, i, count);
        array[i] = (int)((unsigned)original_keys[i] << INDEX_BITS) | i;
    }
    watch_start(array, count);
    qsort(array, (size_t)count, sizeof array[0], watched_compare);
    watch_finish();
    check_sorted(array, original_keys, count);
}

/* Wider elements: a 12-byte record and a 37-byte one, moved whole. */
struct record {
    int key;
    int index;
    int check;
};
static int record_compare(const void *a, const void *b) {
    const struct record *x = a, *y = b;
    return (x->key > y->key) - (x->key < y->key);
}
struct odd_record {
    unsigned char bytes[37];
};
static int odd_compare(const void *a, const void *b) {
    const struct odd_record *x = a, *y = b;
    return (int)x->bytes[36] - (int)y->bytes[36];
}
static int byte_compare(const void *a, const void *b) {
    return (int)*(const unsigned char *)a - (int)*(const unsigned char *)b;
}

static struct record records[600];
static struct odd_record odd[300];
static unsigned char bytes[3000];

static void sort_wide(int count) {
    int disorder = 0, lost = 0;
    for (int i = 0; i < count; i++) {
        records[i].key = (int)(next_random() & 63);
        records[i].index = i;
        records[i].check = records[i].key ^ 0x5a5a5a5a ^ i;
        original_keys[i] = records[i].key;
    }
    qsort(records, (size_t)count, sizeof records[0], record_compare);
    for (int i = 0; i < count; i++) seen[i] = 0;
    for (int i = 0; i < count; i++) {
        const struct record *r = &records[i];
        if (i > 0 && records[i - 1].key > r->key) disorder++;
        if (r->index < 0 || r->index >= count || seen[r->index] ||
            r->check != (r->key ^ 0x5a5a5a5a ^ r->index) || original_keys[r->index] != r->key)
            lost++;
        else seen[r->index] = 1;
    }
    CHECK_INT(disorder, 0);
    CHECK_INT(lost, 0);
}

static void sort_odd(int count) {
    int disorder = 0, lost = 0;
    for (int i = 0; i < count; i++) {
        unsigned char k = (unsigned char)next_random();
        for (int j = 0; j < 36; j++) odd[i].bytes[j] = (unsigned char)(k + j);
        odd[i].bytes[36] = k;
    }
    qsort(odd, (size_t)count, sizeof odd[0], odd_compare);
    for (int i = 0; i < count; i++) {
        if (i > 0 && odd[i - 1].bytes[36] > odd[i].bytes[36]) disorder++;
        for (int j = 0; j < 36; j++)
            if (odd[i].bytes[j] != (unsigned char)(odd[i].bytes[36] + j)) lost++;
    }
    CHECK_INT(disorder, 0);
    CHECK_INT(lost, 0);
}

static void sort_bytes(int count) {
    int histogram[256] = {0}, disorder = 0, lost = 0;
    for (int i = 0; i < count; i++) {
        bytes[i] = (unsigned char)next_random();
        histogram[bytes[i]]++;
    }
    qsort(bytes, (size_t)count, 1, byte_compare);
    for (int i = 0; i < count; i++) {
        if (i > 0 && bytes[i - 1] > bytes[i]) disorder++;
        histogram[bytes[i]]--;
    }
    for (int i = 0; i < 256; i++)
        if (histogram[i] != 0) lost++;
    CHECK_INT(disorder, 0);
    CHECK_INT(lost, 0);
}

/* Elements of every small size at every start offset within a word: the
   passes depend only on the keys, so each sort must leave the indices in
   the same order as the 2-byte one, with every element's bytes whole. */
enum { SIZED_COUNT = 200, SIZED_MAX = 16 };
static unsigned char sized[3 + SIZED_COUNT * SIZED_MAX];
static unsigned char sized_keys[SIZED_COUNT], reference_order[SIZED_COUNT];

static unsigned char sized_byte(int key, int index, int j) { return (unsigned char)(key * 31 + index * 7 + j); }

/* Sorts the keys as elements of size bytes at sized + offset; order gets
   the indices as they end up. */
static void sort_sized(int size, int offset, unsigned char *order) {
    unsigned char *base = sized + offset;
    for (int i = 0; i < SIZED_COUNT; i++) {
        unsigned char *e = base + i * size;
        e[0] = sized_keys[i];
        e[1] = (unsigned char)i;
        for (int j = 2; j < size; j++) e[j] = sized_byte(sized_keys[i], i, j);
    }
    qsort(base, SIZED_COUNT, (size_t)size, byte_compare);
    int torn = 0;
    for (int i = 0; i < SIZED_COUNT; i++) {
        const unsigned char *e = base + i * size;
        for (int j = 2; j < size; j++)
            if (e[j] != sized_byte(e[0], e[1], j)) torn++;
        if (e[0] != sized_keys[e[1]]) torn++;
        order[i] = e[1];
    }
    CHECK_INT(torn, 0);
}

static void test_sized_elements(void) {
    static const int sizes[] = {3, 4, 5, 8, 12, 16};
    unsigned char order[SIZED_COUNT];
    for (int i = 0; i < SIZED_COUNT; i++) sized_keys[i] = (unsigned char)(next_random() & 15);
    check_case("2-byte elements");
    sort_sized(2, 0, reference_order);
    for (int i = 1; i < SIZED_COUNT; i++) CHECK(sized_keys[reference_order[i - 1]] <= sized_keys[reference_order[i]]);
    for (unsigned k = 0; k < sizeof sizes / sizeof sizes[0]; k++)
        for (int offset = 0; offset < 4; offset++) {
            check_case("elements of 3 to 16 bytes, base at each offset, end as 2-byte ones");
            sort_sized(sizes[k], offset, order);
            int moved = 0;
            for (int i = 0; i < SIZED_COUNT; i++) moved += order[i] != reference_order[i];
            CHECK_INT(moved, 0);
        }
}

/* bsearch: the comparator sees the key first. */
static const int *search_key_address;
static int search_calls;
static int search_compare(const void *key, const void *element) {
    int k = *(const int *)key, e = *(const int *)element;
    search_calls++;
    if (key != search_key_address) return 12345; /* wrong order: make it show */
    return (k > e) - (k < e);
}

static int search_array[80];

int main(void) {
    static const int sizes[] = {0,  1,  2,  3,  4,  5,  6,  7,   8,   9,   10,  11,   12,   13,  14,
                                15, 16, 17, 20, 23, 31, 32, 33,  40,  63,  64,  65,   99,   100, 101,
                                127, 128, 129, 200, 255, 256, 257, 500, 1000, 1024, 1500, 2049, 4095};
    static const char *size_names = "qsort of ints, kind and size in the failing line";

    check_case("gaps for 100 sorted elements");
    sort_ints(SORTED, 100);
    {
        static const int part_gaps[] = {76, 58, 44, 33, 25, 19, 14, 11, 8, 6, 4, 3, 2, 1};
        CHECK_INT(watch.passes, 14);
        for (int i = 0; i < 14; i++) CHECK_INT(watch.first_gaps[i], part_gaps[i]);
        /* each pass compares count - gap pairs */
        int expected_calls = 0;
        for (int i = 0; i < 14; i++) expected_calls += 100 - part_gaps[i];
        CHECK_INT(watch.calls, expected_calls);
    }

    check_case("12 elements start with gap 11");
    sort_ints(RANDOM, 12);
    CHECK_INT(watch.first_gaps[0], 11);
    check_case("13 and 14 elements start with gap 11 too");
    sort_ints(REVERSED, 13);
    CHECK_INT(watch.first_gaps[0], 11);
    sort_ints(REVERSED, 14);
    CHECK_INT(watch.first_gaps[0], 11);

    check_case("two elements in the wrong order");
    array[0] = 2 << INDEX_BITS;
    array[1] = (1 << INDEX_BITS) | 1;
    watch_start(array, 2);
    qsort(array, 2, sizeof array[0], watched_compare);
    watch_finish();
    CHECK_INT(watch.calls, 2);
    CHECK_INT(watch.passes, 2);
    CHECK_INT(key_of(array[0]), 1);
    CHECK_INT(key_of(array[1]), 2);

    check_case("no element and one element: compar never called");
    watch_start(array, 0);
    qsort(NULL, 0, sizeof array[0], watched_compare);
    qsort(array, 0, sizeof array[0], watched_compare);
    CHECK_INT(watch.calls, 0);
    array[0] = 99;
    qsort(array, 1, sizeof array[0], watched_compare);
    CHECK_INT(watch.calls, 0);
    CHECK_INT(array[0], 99);

    for (int kind = 0; kind < KINDS; kind++) {
        check_case(kind_names[kind]);
        for (unsigned s = 0; s < sizeof sizes / sizeof sizes[0]; s++) {
            int failed_before = check_failed_count;
            sort_ints(kind, sizes[s]);
            if (check_failed_count != failed_before) {
                check_put(size_names);
                check_put(": size ");
                check_put_unsigned((unsigned)sizes[s], 10);
                check_put("\n");
            }
        }
    }

    check_case("many random sizes");
    for (int round = 0; round < 300; round++) sort_ints(round & 1 ? RANDOM : FEW_KEYS, (int)(next_random() & 511));

    check_case("12-byte records");
    for (int count = 0; count <= 600; count += 37) sort_wide(count);
    check_case("37-byte records");
    for (int count = 0; count <= 300; count += 23) sort_odd(count);
    check_case("bytes");
    for (int count = 0; count <= 3000; count += 271) sort_bytes(count);
    test_sized_elements();

    check_case("bsearch on an empty array");
    {
        int key = 4;
        search_key_address = &key;
        search_calls = 0;
        CHECK_PTR(bsearch(&key, search_array, 0, sizeof(int), search_compare), NULL);
        CHECK_PTR(bsearch(&key, NULL, 0, sizeof(int), search_compare), NULL);
        CHECK_INT(search_calls, 0);
    }

    check_case("bsearch of every key, present and absent");
    for (int n = 1; n <= 80; n++) {
        int wrong = 0, too_many_calls = 0, bound = 1;
        while ((1 << bound) <= n) bound++; /* floor(log2 n) + 1 probes at most */
        for (int i = 0; i < n; i++) search_array[i] = 2 * i;
        for (int key = -1; key <= 2 * n; key++) {
            search_key_address = &key;
            search_calls = 0;
            int *found = bsearch(&key, search_array, (size_t)n, sizeof(int), search_compare);
            int *expected = (key >= 0 && key < 2 * n && !(key & 1)) ? &search_array[key >> 1] : NULL;
            if (found != expected) wrong++;
            if (search_calls > bound) too_many_calls++;
        }
        CHECK_INT(wrong, 0);
        CHECK_INT(too_many_calls, 0);
    }

    check_case("bsearch among equal elements");
    {
        static const int equal_run[] = {1, 2, 2, 2, 2, 2, 3};
        int key = 2;
        search_key_address = &key;
        const int *found = bsearch(&key, equal_run, 7, sizeof(int), search_compare);
        CHECK(found != NULL && found >= equal_run + 1 && found <= equal_run + 5);
    }

    check_case("bsearch over records");
    {
        struct record table[40];
        for (int i = 0; i < 40; i++) {
            table[i].key = 3 * i + 1;
            table[i].index = i;
            table[i].check = 0;
        }
        int wrong = 0;
        for (int i = 0; i < 40; i++) {
            struct record probe = {3 * i + 1, -1, 0};
            struct record *found = bsearch(&probe, table, 40, sizeof table[0], record_compare);
            if (found != &table[i]) wrong++;
            probe.key = 3 * i + 2;
            if (bsearch(&probe, table, 40, sizeof table[0], record_compare) != NULL) wrong++;
        }
        CHECK_INT(wrong, 0);
    }

    return check_done();
}
