/* Token splitting: strsep hands out every field, strtok and strtok_r skip
   the empty ones and keep returning null once the string is used up. */
#include <check.h>
#include <string.h>

/* Each routine is called through a volatile function pointer, so the compiler must load the
   pointer and call it at run time instead of expanding or folding the call as a built-in. */
static __typeof__(strsep) *volatile k_strsep = strsep;
static __typeof__(strtok) *volatile k_strtok = strtok;
static __typeof__(strtok_r) *volatile k_strtok_r = strtok_r;

/* Copies src with its terminator into a writable buffer using a plain loop and no library routine.
   The tokenizers write terminators into the text they split. dst must hold strlen(src)+1 bytes,
   and every case here fits in 32. */
static void copy(char *dst, const char *src) {
    unsigned i = 0;
    while ((dst[i] = src[i]) != 0) i++;
}

/* Expected tokens are listed with a null pointer at the end. */
struct token_case {
    const char *text, *delim;
    /* Seven tokens at most, plus the null pointer that ends the list. */
    const char *tokens[8];
};

/* strsep hands back one token per delimiter plus one more, empty ones included. "," gives two
   empty tokens, "" gives one, and an empty delimiter set returns the whole text. */
static const struct token_case sep_cases[] = {
    {"a,,b", ",", {"a", "", "b", 0}},
    {"", ",", {"", 0}},
    {",", ",", {"", "", 0}},
    {"word", ",", {"word", 0}},
    {"a b\tc", " \t", {"a", "b", "c", 0}},
    {"x:y;", ":;", {"x", "y", "", 0}},
    {"a,b", "", {"a,b", 0}},
};

/* With strtok and strtok_r, runs of delimiters count as one, and leading or trailing delimiters
   give nothing. "" and ",,," give no token at all. */
static const struct token_case tok_cases[] = {
    {"a,,b", ",", {"a", "b", 0}},
    {"", ",", {0}},
    {",,,", ",", {0}},
    {",,lead", ",", {"lead", 0}},
    {"trail,,", ",", {"trail", 0}},
    {"  one two\t\tthree \n", " \t\n", {"one", "two", "three", 0}},
    {"a,b", "", {"a,b", 0}},
};

static void test_strsep(void) {
    char buf[32];
    for (unsigned i = 0; i < sizeof sep_cases / sizeof sep_cases[0]; i++) {
        const struct token_case *t = &sep_cases[i];
        check_case(t->text);
        /* Each case starts from a fresh copy, because the previous calls overwrote delimiters in
           buf with terminators. */
        copy(buf, t->text);
        char *cursor = buf;
        unsigned j = 0;
        for (; t->tokens[j]; j++) CHECK_STR(k_strsep(&cursor, t->delim), t->tokens[j]);
        /* strsep must set the cursor to null once it hands out the last token. A further call on a
           null cursor returns null and leaves the cursor null. */
        CHECK_PTR(cursor, NULL);
        CHECK_PTR(k_strsep(&cursor, t->delim), NULL);
        CHECK_PTR(cursor, NULL);
    }

    check_case("strsep cursor and terminators");
    copy(buf, "ab:cd");
    char *cursor = buf;
    /* For "ab:cd", the token starts at buf. The ':' at index 2 becomes a terminator and the cursor
       moves to index 3. The six-byte compare includes the final terminator. */
    CHECK_PTR(k_strsep(&cursor, ":"), buf);
    CHECK_PTR(cursor, buf + 3);
    CHECK_MEM(buf, "ab\0cd", 6);
}

static void test_strtok_r(void) {
    char buf[32];
    for (unsigned i = 0; i < sizeof tok_cases / sizeof tok_cases[0]; i++) {
        const struct token_case *t = &tok_cases[i];
        check_case(t->text);
        copy(buf, t->text);
        char *save = (char *)1; /* overwritten by the first call */
        char *s = buf;
        /* s is buf only on the first call and null afterwards, so later calls resume from save.
           When a case has no tokens the loop body never runs, and the call on the next line is the
           first one. */
        for (unsigned j = 0; t->tokens[j]; j++, s = 0)
            CHECK_STR(k_strtok_r(s, t->delim, &save), t->tokens[j]);
        CHECK_PTR(k_strtok_r(s, t->delim, &save), NULL);
        /* save was set to a non-null value, so this passes only if strtok_r itself stored null,
           including cases where the very first call found no token. */
        CHECK_PTR(save, NULL);
        CHECK_PTR(k_strtok_r(0, t->delim, &save), NULL); /* stays used up */
    }

    /* Two strings split in turn through separate save pointers. */
    check_case("strtok_r interleaved");
    char other[16];
    copy(buf, "1 2 3");
    copy(other, "x,y");
    /* Both save pointers start unset; the first call on each passes a string, so strtok_r sets
       them before any null-string call reads them. */
    char *save1, *save2;
    CHECK_STR(k_strtok_r(buf, " ", &save1), "1");
    CHECK_STR(k_strtok_r(other, ",", &save2), "x");
    CHECK_STR(k_strtok_r(0, " ", &save1), "2");
    CHECK_STR(k_strtok_r(0, ",", &save2), "y");
    CHECK_STR(k_strtok_r(0, " ", &save1), "3");
    /* "x,y" runs out after "y" while "1 2 3" still yields "3". Each save pointer follows only its
       own string. */
    CHECK_PTR(k_strtok_r(0, ",", &save2), NULL);
    CHECK_PTR(k_strtok_r(0, " ", &save1), NULL);
}

static void test_strtok(void) {
    char buf[32];
    /* Nothing has been split yet: no string, no token. */
    check_case("strtok before any string");
    /* strtok keeps its position in hidden state, so with no earlier string a null first argument
       must give null. */
    CHECK_PTR(k_strtok(0, ","), NULL);

    for (unsigned i = 0; i < sizeof tok_cases / sizeof tok_cases[0]; i++) {
        const struct token_case *t = &tok_cases[i];
        check_case(t->text);
        copy(buf, t->text);
        /* Same walk as for strtok_r, but the position between calls lives inside strtok. */
        char *s = buf;
        for (unsigned j = 0; t->tokens[j]; j++, s = 0)
            CHECK_STR(k_strtok(s, t->delim), t->tokens[j]);
        CHECK_PTR(k_strtok(s, t->delim), NULL);
        CHECK_PTR(k_strtok(0, t->delim), NULL);
    }

    /* The delimiter set may change from call to call. */
    check_case("strtok changing delimiters");
    /* The first call splits "key=a,b" at '='. Later calls with "," continue from just after the
       '='. */
    copy(buf, "key=a,b");
    CHECK_STR(k_strtok(buf, "="), "key");
    CHECK_STR(k_strtok(0, ","), "a");
    CHECK_STR(k_strtok(0, ","), "b");
    CHECK_PTR(k_strtok(0, ","), NULL);
}

int main(void) {
    test_strsep();
    test_strtok_r();
    test_strtok();
    return check_done();
}
