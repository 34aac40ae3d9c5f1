/* wordexp: a table of words and the fields they give (quoting, field
   splitting on IFS, tilde, parameters and their default forms, pathname
   expansion), the errors, the record under WRDE_DOOFFS, WRDE_APPEND and
   WRDE_REUSE, command substitution through /bin/sh where there is one,
   and WRDE_NOCMD refusing every command before anything runs: each
   refused command would create a file, and none may appear. */
#include <errno.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wordexp.h>

#include "check.h"

/* Filled in by mkdtemp; also stands for @BASE in the table. */
static char base[200];
/* Stays empty until getpwnam finds root; stands for @ROOT. */
static const char *root_home = "";

/* The fields joined by '|', each in <>, so that empty fields show. */
static const char *joined(const wordexp_t *we) {
    /* One static buffer, overwritten by each call; we_offs + i skips the offset slots, and two
       words "" and "x" give "<><x>". */
    static char text[4096];
    size_t at = 0;
    text[0] = 0;
    for (size_t i = 0; i < we->we_wordc; i++)
        at += (size_t)snprintf(text + at, sizeof text - at, "<%s>", we->we_wordv[we->we_offs + i]);
    return text;
}

/* One table row: result is the expected return of wordexp, and fields is compared only when that
   is 0. */
struct word_case {
    /* NULL unsets IFS, so the default blank, tab and newline split fields. */
    const char *ifs;  /* IFS, or NULL to leave it unset */
    const char *words;
    int flags;
    int result;
    const char *fields;
};

/* @HOME, @ROOT and @BASE are filled in first; V holds "one  two", two spaces, so its length is 8
   and quoting keeps the double space. */
static const struct word_case cases[] = {
    /* Blanks, quotes and escapes. */
    {NULL, "a b   c", 0, 0, "<a><b><c>"},
    {NULL, "  lead trail  ", 0, 0, "<lead><trail>"},
    {NULL, "", 0, 0, ""},
    {NULL, "'a b' \"c d\" e\\ f", 0, 0, "<a b><c d><e f>"},
    {NULL, "'' \"\" x", 0, 0, "<><><x>"},
    {NULL, "a'b'\"c\"d", 0, 0, "<abcd>"},
    {NULL, "'$HOME' \"\\$V\" \\$V", 0, 0, "<$HOME><$V><$V>"},
    {NULL, "\"a\\b\\\\c\\\"d\"", 0, 0, "<a\\b\\c\"d>"},
    {NULL, "'a\\b'", 0, 0, "<a\\b>"},
    {NULL, "\"it's\"", 0, 0, "<it's>"},
    {NULL, "a\\\nb", 0, 0, "<ab>"},
    /* Parameters, quoted and not. */
    {NULL, "$V", 0, 0, "<one><two>"},
    {NULL, "\"$V\"", 0, 0, "<one  two>"},
    {NULL, "x${V}y", 0, 0, "<xone><twoy>"},
    {NULL, "${EMPTY}", 0, 0, ""},
    {NULL, "\"${EMPTY}\"", 0, 0, "<>"},
    {NULL, "$UNSET a", 0, 0, "<a>"},
    {NULL, "${#V} ${#UNSET}", 0, 0, "<8><0>"},
    {NULL, "$1$@$*$!", 0, 0, ""},
    {NULL, "$# $?", 0, 0, "<0><0>"},
    {NULL, "a$ $ $/", 0, 0, "<a$><$><$/>"},
    {NULL, "${UNSET:-dflt} ${EMPTY:-dflt} ${EMPTY-dflt} ${V:-dflt}", 0, 0, "<dflt><dflt><one><two>"},
    {NULL, "${UNSET:-\"a b\"} ${UNSET:-a b}", 0, 0, "<a b><a><b>"},
    {NULL, "${UNSET:-${ALSO_UNSET:-$W}}", 0, 0, "<w>"},
    {NULL, "${V:+set} ${EMPTY:+set} ${EMPTY+set} ${UNSET+set}", 0, 0, "<set><set>"},
    {NULL, "${V:-a}b", 0, 0, "<one><twob>"},
    {NULL, "${V-${W}", 0, WRDE_SYNTAX, ""},
    {NULL, "${UNSET:?message}", 0, WRDE_BADVAL, ""},
    {NULL, "${W:?message}", 0, 0, "<w>"},
    {NULL, "${V=x}", 0, WRDE_SYNTAX, ""},
    {NULL, "${V%x}", 0, WRDE_SYNTAX, ""},
    /* WRDE_UNDEF. */
    {NULL, "$UNSET", WRDE_UNDEF, WRDE_BADVAL, ""},
    {NULL, "${UNSET}", WRDE_UNDEF, WRDE_BADVAL, ""},
    {NULL, "${UNSET-ok}", WRDE_UNDEF, 0, "<ok>"},
    {NULL, "$EMPTY x", WRDE_UNDEF, 0, "<x>"},
    /* Field splitting on IFS. */
    {":", "$COLONS", 0, 0, "<><a><><b>"},
    {": ", "$SPACED", 0, 0, "<a><b><><c>"},
    {":", "x$COLONS", 0, 0, "<x><a><><b>"},
    {"", "$V", 0, 0, "<one  two>"},
    {":", "a:b", 0, 0, "<a:b>"},
    {NULL, "$TABBED", 0, 0, "<p><q>"},
    /* Tilde. */
    {NULL, "~ ~/x a~ '~' \"~\"", 0, 0, "<@HOME><@HOME/x><a~><~><~>"},
    {NULL, "~root/x", 0, 0, "<@ROOT/x>"},
    {NULL, "~no_such_user_here/x", 0, 0, "<~no_such_user_here/x>"},
    /* Pathname expansion of unquoted wildcards only. */
    {NULL, "@BASE/f*", 0, 0, "<@BASE/f1><@BASE/f2>"},
    {NULL, "\"@BASE/f*\" '@BASE/f?' @BASE/f\\*", 0, 0, "<@BASE/f*><@BASE/f?><@BASE/f*>"},
    {NULL, "@BASE/nothing*", 0, 0, "<@BASE/nothing*>"},
    {NULL, "$STAR", 0, 0, "<@BASE/f1><@BASE/f2>"},
    {NULL, "\"$STAR\"", 0, 0, "<@BASE/f*>"},
    /* Characters the shell would take as operators. */
    {NULL, "a|b", 0, WRDE_BADCHAR, ""},
    {NULL, "a;b", 0, WRDE_BADCHAR, ""},
    {NULL, "a&", 0, WRDE_BADCHAR, ""},
    {NULL, "<a", 0, WRDE_BADCHAR, ""},
    {NULL, "a>b", 0, WRDE_BADCHAR, ""},
    {NULL, "(a)", 0, WRDE_BADCHAR, ""},
    {NULL, "{a}", 0, WRDE_BADCHAR, ""},
    {NULL, "a\nb", 0, WRDE_BADCHAR, ""},
    {NULL, "'a|b' \"a;b\" a\\&b", 0, 0, "<a|b><a;b><a&b>"},
    {NULL, "${UNSET:-a|b}", 0, WRDE_BADCHAR, ""},
    /* Syntax. */
    {NULL, "'open", 0, WRDE_SYNTAX, ""},
    {NULL, "\"open", 0, WRDE_SYNTAX, ""},
    {NULL, "end\\", 0, WRDE_SYNTAX, ""},
    {NULL, "${V", 0, WRDE_SYNTAX, ""},
    {NULL, "${}", 0, WRDE_SYNTAX, ""},
    {NULL, "$(echo", 0, WRDE_SYNTAX, ""},
    {NULL, "`echo", 0, WRDE_SYNTAX, ""},
};

/* Replaces @HOME, @ROOT and @BASE in a case's text. */
static const char *filled(const char *text, char *out, size_t size) {
    /* Each marker is five characters; any other byte is copied one at a time, stopping one short
       of size. */
    size_t at = 0;
    while (*text && at + 1 < size) {
        const char *value = NULL;
        /* If HOME is unset, value stays NULL and "@HOME" is copied as it is. */
        if (strncmp(text, "@HOME", 5) == 0) value = getenv("HOME");
        if (strncmp(text, "@ROOT", 5) == 0) value = root_home;
        if (strncmp(text, "@BASE", 5) == 0) value = base;
        if (value != NULL) {
            at += (size_t)snprintf(out + at, size - at, "%s", value);
            text += 5;
        } else {
            out[at++] = *text++;
        }
    }
    out[at] = 0;
    return out;
}

static int exists(const char *path) {
    struct stat status;
    return stat(path, &status) == 0;
}

int main(void) {
    snprintf(base, sizeof base, "/tmp/keel_wordexp_XXXXXX");
    if (mkdtemp(base) == NULL) {
        CHECK(0);
        return check_done();
    }
    char path[300];
    snprintf(path, sizeof path, "%s/f1", base);
    fclose(fopen(path, "w"));
    snprintf(path, sizeof path, "%s/f2", base);
    fclose(fopen(path, "w"));
    char star[300];
    snprintf(star, sizeof star, "%s/f*", base);
    /* A fixed HOME makes the tilde rows predictable. */
    setenv("HOME", "/home/someone", 1);
    setenv("V", "one  two", 1);
    setenv("W", "w", 1);
    setenv("EMPTY", "", 1);
    /* With IFS ":", the leading colon and the "::" each give an empty field but the trailing colon
       gives none, hence "<><a><><b>". */
    setenv("COLONS", ":a::b:", 1);
    setenv("SPACED", " a : b :: c ", 1);
    /* Tab and newline are default IFS whitespace, so this splits into p and q. */
    setenv("TABBED", "\tp\t\nq\n", 1);
    setenv("STAR", star, 1);
    unsetenv("UNSET");
    unsetenv("ALSO_UNSET");
    /* Some systems have no root entry; the ~root row is then skipped. */
    struct passwd *root = getpwnam("root");
    int have_root = root != NULL;
    if (have_root) root_home = root->pw_dir;

    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        const struct word_case *c = &cases[i];
        char words[600], fields[1200];
        filled(c->words, words, sizeof words);
        filled(c->fields, fields, sizeof fields);
        /* Checks the raw text, since filled has already replaced any @ROOT. */
        if (strstr(c->words, "~root") != NULL && !have_root) continue;
        check_case(c->words);
        /* Set per row so one row's IFS cannot leak into the next. */
        if (c->ifs != NULL)
            setenv("IFS", c->ifs, 1);
        else
            unsetenv("IFS");
        wordexp_t we;
        int result = wordexp(words, &we, c->flags);
        CHECK_INT(result, c->result);
        if (result == 0) {
            CHECK_STR(joined(&we), fields);
            /* The word list is always closed by a NULL after the last word. */
            CHECK(we.we_wordv[we.we_wordc] == NULL);
            wordfree(&we);
        }
    }
    unsetenv("IFS");

    check_case("WRDE_DOOFFS, WRDE_APPEND and WRDE_REUSE");
    wordexp_t we;
    /* Two NULL slots come first, so "a" sits at index 2. */
    we.we_offs = 2;
    CHECK_INT(wordexp("a b", &we, WRDE_DOOFFS), 0);
    CHECK_INT((int)we.we_wordc, 2);
    CHECK(we.we_wordv[0] == NULL && we.we_wordv[1] == NULL);
    CHECK_STR(we.we_wordv[2], "a");
    CHECK_INT(wordexp("c", &we, WRDE_DOOFFS | WRDE_APPEND), 0);
    CHECK_STR(joined(&we), "<a><b><c>");
    /* Three words after two slots put the terminator at index 5. */
    CHECK(we.we_wordv[0] == NULL && we.we_wordv[5] == NULL);
    /* A failed append leaves the earlier words in place. */
    CHECK_INT(wordexp("x|y", &we, WRDE_DOOFFS | WRDE_APPEND), WRDE_BADCHAR);
    CHECK_STR(joined(&we), "<a><b><c>");
    /* WRDE_REUSE frees the old words and starts over, keeping the offset slots. */
    CHECK_INT(wordexp("d", &we, WRDE_DOOFFS | WRDE_REUSE), 0);
    CHECK_STR(joined(&we), "<d>");
    CHECK_INT((int)we.we_wordc, 1);
    wordfree(&we);
    CHECK(we.we_wordv == NULL);

    /* Each of these would create the file if its command ran. */
    char marker[300];
    snprintf(marker, sizeof marker, "%s/ran", base);
    /* Each form hides a command differently: bare, backquoted, quoted, in a default, in
       arithmetic, or beside a bad character, which WRDE_CMDSUB must still win over. */
    static const char *const refused[] = {
        "$(touch @M)", "`touch @M`", "a $(touch @M) b", "\"$(touch @M)\"", "${UNSET:-$(touch @M)}",
        "${W:+`touch @M`}", "$((1 + $(touch @M)))", "ok $(touch @M) a|b", "'quoted' \"$(touch @M)\"",
    };
    for (size_t i = 0; i < sizeof refused / sizeof refused[0]; i++) {
        char words[600];
        size_t at = 0;
        for (const char *p = refused[i]; *p; p++) {
            /* @M is two characters: this p++ skips the '@' and the loop's p++ skips the 'M'. */
            if (p[0] == '@' && p[1] == 'M') {
                at += (size_t)snprintf(words + at, sizeof words - at, "%s", marker);
                p++;
            } else {
                words[at++] = *p;
            }
        }
        words[at] = 0;
        check_case(refused[i]);
        CHECK_INT(wordexp(words, &we, WRDE_NOCMD), WRDE_CMDSUB);
        CHECK(!exists(marker));
        /* Removed in case it was made, so one failure does not carry into the next row. */
        unlink(marker);
    }
    check_case("WRDE_NOCMD leaves quoted command text alone");
    /* Quoted or escaped command text is plain text and passes under WRDE_NOCMD. */
    CHECK_INT(wordexp("'$(touch x)' \\$\\(x\\) '`x`'", &we, WRDE_NOCMD), 0);
    CHECK_STR(joined(&we), "<$(touch x)><$(x)><`x`>");
    wordfree(&we);

    /* Only where /bin/sh can run; otherwise a note is printed and no check is counted. */
    if (access("/bin/sh", X_OK) == 0) {
        check_case("command substitution through /bin/sh");
        char words[600];
        /* The command both takes effect, creating the marker, and supplies the field. */
        snprintf(words, sizeof words, "$(touch %s; echo made)", marker);
        CHECK_INT(wordexp(words, &we, 0), 0);
        CHECK_STR(joined(&we), "<made>");
        CHECK(exists(marker));
        wordfree(&we);
        unlink(marker);
        /* The whole string is checked before the first command runs. */
        snprintf(words, sizeof words, "$(touch %s) a|b", marker);
        /* The command comes before the bad character or the open quote, yet must not run: the
           whole string is checked first. */
        CHECK_INT(wordexp(words, &we, 0), WRDE_BADCHAR);
        snprintf(words, sizeof words, "$(touch %s) 'open", marker);
        CHECK_INT(wordexp(words, &we, 0), WRDE_SYNTAX);
        CHECK(!exists(marker));
        /* Unquoted output is split, quoted output keeps its two spaces, and the escaped inner
           backquotes give "c" then "d" as one word. */
        CHECK_INT(wordexp("$(echo a b) \"$(printf 'a  b')\" `echo c\\`echo d\\``", &we, 0), 0);
        CHECK_STR(joined(&we), "<a><b><a  b><cd>");
        wordfree(&we);
        /* Trailing newlines of the output are removed, so "1\n\n\n" gives x1y, and $((2 * 3))
           gives 6. */
        CHECK_INT(wordexp("x$(printf '1\\n\\n\\n')y $((2 * 3))", &we, 0), 0);
        CHECK_STR(joined(&we), "<x1y><6>");
        wordfree(&we);
        /* A '|' in a quoted substitution's output is not a bad character, and what the command
           writes to stderr is not part of the field. */
        CHECK_INT(wordexp("\"$(echo \"a|b\"; echo err >&2)\"", &we, 0), 0);
        CHECK_STR(joined(&we), "<a|b>");
        wordfree(&we);
    } else {
        check_put("no /bin/sh here: command substitution itself not run\n");
    }

    /* Removes the two files so rmdir can remove base. */
    snprintf(path, sizeof path, "%s/f1", base);
    unlink(path);
    snprintf(path, sizeof path, "%s/f2", base);
    unlink(path);
    rmdir(base);
    return check_done();
}
