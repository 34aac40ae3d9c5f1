/* Text to floating point: strtod, strtof, strtold, atof and the %f
   family of sscanf. Every value is checked bit for bit against the
   correctly rounded result (the compiler's own literals), with the end
   pointer and errno. */
#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "check.h"
#include "stream_fixtures.h"

static double (*volatile parse_double)(const char *, char **) = strtod;
static float (*volatile parse_float)(const char *, char **) = strtof;

static unsigned long long double_bits(double v) {
    unsigned long long b;
    memcpy(&b, &v, sizeof b);
    return b;
}

static unsigned float_bits(float v) {
    unsigned b;
    memcpy(&b, &v, sizeof b);
    return b;
}

/* The exact halfway point between 0 and the smallest subnormal, 2^-1075. */
#define HALF_SMALLEST "2.47032822920623272088284396434110686182529901307162382212792841250337" \
    "7536351043759326499181808179961898982823477228588654633283551779698981" \
    "9938739800539093906315035659515570226392290858392449105184435931802849" \
    "9365361525003193704576782492193656236698636584807570015857692699037063" \
    "1192827955855133292783433840935197801553124659726357957462276646527282" \
    "7220056374006485499977096599470454020828166226237857393450736339007967" \
    "7619305775067401763246736009689513405355374585166611342237666786041621" \
    "5968046191446729184030053005753084904876539171138659164623952491262365" \
    "3881879636239373280423891018672348497668235089863388587925628302755995" \
    "6575244555072551893136908362547791869486679949683240497058210285131854" \
    "51396213837722826145437693412532098591327667236328125"

struct double_row {
    const char *text;
    double value;
    int end;        /* bytes used */
    int range;      /* ERANGE expected */
};
static const struct double_row double_rows[] = {
    /* short inputs (the fast path) and their neighbours */
    {"0.1", 0.1, 3, 0},
    {"1.5", 1.5, 3, 0},
    {"-2.75e3", -2750.0, 7, 0},
    {"123456789012345678", 123456789012345678.0, 18, 0},
    {"1e22", 1e22, 4, 0},
    {"1e23", 1e23, 4, 0},
    {"8.98846567431158e307", 8.98846567431158e307, 20, 0},
    /* halfway cases: ties to even, and one digit far out breaks the tie */
    {"9007199254740993", 9007199254740992.0, 16, 0},
    {"9007199254740995", 9007199254740996.0, 16, 0},
    {"9007199254740993.000000000000000000000000000000000000000001",
     9007199254740994.0, 59, 0},
    {"9007199254740992.999999999999999999999999999999999999999999",
     9007199254740992.0, 59, 0},
    {"0.1000000000000000055511151231257827021181583404541015625", 0.1, 57, 0},
    {"0.1000000000000000055511151231257827021181583404541015624", 0.1, 57, 0},
    {"1.00000000000000011102230246251565404236316680908203125", 1.0, 55, 0},
    {"1.00000000000000011102230246251565404236316680908203126",
     1.0000000000000002, 55, 0},
    /* the top of the range */
    {"1.7976931348623157e308", DBL_MAX, 22, 0},
    {"1.7976931348623158e308", DBL_MAX, 22, 0},
    {"1.7976931348623159e308", HUGE_VAL, 22, 1},
    {"1e308", 1e308, 5, 0},
    {"1e309", HUGE_VAL, 5, 1},
    {"-1e400", -HUGE_VAL, 6, 1},
    {"0.000001e314", 1e308, 12, 0},
    /* the bottom: normal limit, subnormals, underflow to zero */
    {"2.2250738585072014e-308", DBL_MIN, 23, 0},
    {"2.2250738585072011e-308", 2.2250738585072009e-308, 23, 1},
    {"2.22507385850720138e-308", DBL_MIN, 24, 0},
    {"1e-307", 1e-307, 6, 0},
    {"1e-308", 1e-308, 6, 1},
    {"4.9406564584124654e-324", 5e-324, 23, 1},
    {"1e-323", 1e-323, 6, 1},
    {"2.4703282292062328e-324", 5e-324, 23, 1},
    {"2.4703282292062327e-324", 0.0, 23, 1},
    {"1e-400", 0.0, 6, 1},
    {"100000e-329", 0.0, 11, 1},
    {"0e-999999999", 0.0, 12, 0},
    {"0e999999999", 0.0, 11, 0},
    /* hexadecimal */
    {"0x1p-1074", 5e-324, 9, 0},
    {"0x1p-1075", 0.0, 9, 1},
    {"0x3p-1076", 5e-324, 9, 1},
    {"0x1.fffffffffffffp1023", DBL_MAX, 22, 0},
    {"0x1.fffffffffffff7ffp1023", DBL_MAX, 25, 0},
    {"0x1.fffffffffffff8p1023", HUGE_VAL, 23, 1},
    {"0X1.8P+1", 3.0, 8, 0},
    {"0x.8", 0.5, 4, 0},
    {"0x10", 16.0, 4, 0},
    {"-0x1.0000000000000800000000001p0", -1.0000000000000002, 32, 0},
    {"0x1.00000000000008p0", 1.0, 20, 0},
    {"0x1p", 1.0, 3, 0},
    {"0xg", 0.0, 1, 0},
    /* where the number ends */
    {"  +.5e1x", 5.0, 7, 0},
    {"1e", 1.0, 1, 0},
    {"1e+", 1.0, 1, 0},
    {"1.e2", 100.0, 4, 0},
    {"5.", 5.0, 2, 0},
    {".", 0.0, 0, 0},
    {"e5", 0.0, 0, 0},
    {"-", 0.0, 0, 0},
    {"", 0.0, 0, 0},
    {"\t\n 7", 7.0, 4, 0},
    {"inf", HUGE_VAL, 3, 0},
    {"-Infinity", -HUGE_VAL, 9, 0},
    {"INFINITE", HUGE_VAL, 3, 0},
    {"infinit", HUGE_VAL, 3, 0},
};

static void test_double_rows(void) {
    for (unsigned i = 0; i < sizeof double_rows / sizeof double_rows[0]; i++) {
        const struct double_row *r = &double_rows[i];
        check_case(r->text);
        char *end;
        errno = 0;
        double v = parse_double(r->text, &end);
        CHECK_UINT(double_bits(v), double_bits(r->value));
        CHECK_INT(end - r->text, r->end);
        CHECK_INT(errno, r->range ? ERANGE : 0);
    }
}

static void test_long_inputs(void) {
    /* The exact midpoint 2^-1075 has 750 significant digits: it rounds to
       even (zero), and anything above it to the smallest subnormal. */
    static const char half[] = HALF_SMALLEST "e-324";
    static const char above[] = HALF_SMALLEST "000000000000000000001e-324";
    char *end;
    check_case("exact midpoint below the smallest subnormal");
    errno = 0;
    CHECK_UINT(double_bits(parse_double(half, &end)), 0);
    CHECK_INT(end - half, (long)sizeof half - 1);
    CHECK_INT(errno, ERANGE);
    check_case("a hair above that midpoint");
    CHECK_UINT(double_bits(parse_double(above, NULL)), 1);

    /* 3000 digits: what decides is beyond the first 780 kept. */
    static char text[3100];
    check_case("thousands of digits");
    memset(text, '0', sizeof text);
    memcpy(text, "0.", 2);
    text[2] = '1';
    text[3000] = 0;
    CHECK_UINT(double_bits(parse_double(text, &end)), double_bits(0.1));
    CHECK_INT(end - text, 3000);
    memcpy(text, "9007199254740993", 16);
    text[16] = '.';
    text[2998] = '1';
    CHECK_UINT(double_bits(parse_double(text, NULL)), double_bits(9007199254740994.0));
    text[2998] = '0';
    CHECK_UINT(double_bits(parse_double(text, NULL)), double_bits(9007199254740992.0));

    /* Leading zeros are free, however many. */
    memset(text, '0', sizeof text);
    memcpy(text + 2000, "15e-3", 6);
    CHECK_UINT(double_bits(parse_double(text, NULL)), double_bits(0.015));
}

static void test_nan(void) {
    static const struct { const char *text; int end; } rows[] = {
        {"nan", 3}, {"NaN", 3}, {"-nan", 4}, {"nan(123abc_)", 12},
        {"nan()", 5}, {"nan(", 3}, {"nan(a b)", 3},
    };
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].text);
        char *end;
        double v = parse_double(rows[i].text, &end);
        CHECK(isnan(v));
        CHECK_INT(end - rows[i].text, rows[i].end);
        CHECK_INT(!!signbit(v), rows[i].text[0] == '-');
    }
}

struct float_row { const char *text; float value; int range; };
static const struct float_row float_rows[] = {
    {"0.1", 0.1f, 0},
    {"16777217", 16777216.0f, 0},
    {"16777219", 16777220.0f, 0},
    {"1.17549435e-38", FLT_MIN, 0},     /* below FLT_MIN, not tiny once rounded */
    {"1.1754942e-38", 1.1754942e-38f, 1},
    {"3.4028235e38", FLT_MAX, 0},
    {"3.4028236e38", HUGE_VALF, 1},
    {"1.4e-45", 1.4e-45f, 1},
    {"1e-46", 0.0f, 1},
    {"0x1.fffffep127", FLT_MAX, 0},
    /* exactly halfway between 1 and the next float: even */
    {"1.000000059604644775390625", 1.0f, 0},
    /* just above halfway, though rounding to double first would land on
       the halfway point and then on 1 */
    {"1.000000059604644776257986737988", 1.00000012f, 0},
    {"-inf", -HUGE_VALF, 0},
};

static void test_float_rows(void) {
    for (unsigned i = 0; i < sizeof float_rows / sizeof float_rows[0]; i++) {
        check_case(float_rows[i].text);
        errno = 0;
        float v = parse_float(float_rows[i].text, NULL);
        CHECK_UINT(float_bits(v), float_bits(float_rows[i].value));
        CHECK_INT(errno, float_rows[i].range ? ERANGE : 0);
    }
    check_case("strtold and atof");
    char *end;
    CHECK_UINT(double_bits((double)strtold("2.5x", &end)), double_bits(2.5));
    CHECK_INT(*end, 'x');
    CHECK_UINT(double_bits(atof(" -0.0")), double_bits(-0.0));
    CHECK_UINT(double_bits(atof("1e-5")), double_bits(1e-5));
}

static void test_scanf(void) {
    float f = 0;
    double d = 0, e = 0;
    long double ld = 0;
    int n = 0, i = 0;

    check_case("sscanf %f stores a float, %lf and %Lf a double");
    CHECK_INT(sscanf("0.1 0.1 0.1", "%f %lf %Lf", &f, &d, &ld), 3);
    CHECK_UINT(float_bits(f), float_bits(0.1f));
    CHECK_UINT(double_bits(d), double_bits(0.1));
    CHECK_UINT(double_bits((double)ld), double_bits(0.1));

    check_case("sscanf %e %g %a %E alike");
    CHECK_INT(sscanf("1e3 -2.5 0x1p-2 INF", "%le %lg %La %lE", &d, &e, &ld, &d), 4);
    CHECK_UINT(double_bits(e), double_bits(-2.5));
    CHECK_UINT(double_bits((double)ld), double_bits(0.25));
    CHECK(isinf(d));

    check_case("sscanf field width");
    CHECK_INT(sscanf("3.14159", "%4lf%n", &d, &n), 1);
    CHECK_UINT(double_bits(d), double_bits(3.14));
    CHECK_INT(n, 4);
    /* the width makes the field "1e+": a beginning of a number, not one */
    n = -1;
    CHECK_INT(sscanf("1e+5", "%3lf%n", &d, &n), 0);
    CHECK_INT(n, -1);

    check_case("sscanf suppression, failure and end of input");
    CHECK_INT(sscanf("  1.5 7", "%*f%d", &i), 1);
    CHECK_INT(i, 7);
    CHECK_INT(sscanf("x", "%lf", &d), 0);
    CHECK_INT(sscanf("   ", "%lf", &d), -1);
    CHECK_INT(sscanf("1e999", "%lf", &d), 1);
    CHECK(isinf(d));

    /* The field is the longest text that is a number or the beginning of
       one; when it is only a beginning, the conversion fails (strtod
       stops earlier instead: it reads 10 from "10e"). */
    static const struct {
        const char *text;
        int result;   /* of "%lf%n" */
        double value; /* when 1 */
        int taken;
    } fields[] = {
        {"10e", 0, 0, 0},
        {"100ergs", 0, 0, 0},
        {"1e+", 0, 0, 0},
        {"1e-x", 0, 0, 0},
        {"0x", 0, 0, 0},
        {"0xg", 0, 0, 0},
        {"0x1p", 0, 0, 0},
        {"0x.", 0, 0, 0},
        {"infi", 0, 0, 0},
        {"nan(ab", 0, 0, 0},
        {".", 0, 0, 0},
        {"-.e5", 0, 0, 0},
        {"10e2x", 1, 1000, 4},
        {"1.e1,", 1, 10, 4},
        {"0x1p1g", 1, 2, 5},
        {"infx", 1, HUGE_VAL, 3},
        {"-0.5e", 0, 0, 0},
    };
    for (unsigned k = 0; k < sizeof fields / sizeof fields[0]; k++) {
        check_case(fields[k].text);
        d = -7;
        n = -1;
        CHECK_INT(sscanf(fields[k].text, "%lf%n", &d, &n), fields[k].result);
        if (fields[k].result == 1) {
            CHECK_UINT(double_bits(d), double_bits(fields[k].value));
            CHECK_INT(n, fields[k].taken);
        } else {
            CHECK_UINT(double_bits(d), double_bits(-7));
        }
    }
    check_case("every floating-point conversion fails on \"10e\"");
    static const char *const forms[] = {"%f", "%e", "%g", "%a", "%E", "%G", "%A", "%F"};
    for (unsigned k = 0; k < sizeof forms / sizeof forms[0]; k++) {
        f = -7;
        CHECK_INT(sscanf("10e", forms[k], &f), 0);
        CHECK_UINT(float_bits(f), float_bits(-7));
    }
    CHECK_INT(sscanf("1 10e", "%lg %lg", &d, &e), 1);
    CHECK_INT(sscanf("10e5", "%3lg", &d), 0);
}

static void test_stream_scanf(void) {
    /* A stream gives back one byte: a field is the longest text that can
       begin a number and must be a number as a whole. */
    static const char data[] = "2.5e-3 -0x1.8p1 nan(x1) 1e+x 7 .e5";
    FILE *f = fopen(fixture_file("floats", data, sizeof data - 1), "r");
    double a = 0, b = 0, c = 0, d = 0;
    check_case("fscanf floating-point fields");
    CHECK(f != NULL);
    if (f == NULL) return;
    CHECK_INT(fscanf(f, "%lf %lf %lf", &a, &b, &c), 3);
    CHECK_UINT(double_bits(a), double_bits(2.5e-3));
    CHECK_UINT(double_bits(b), double_bits(-3.0));
    CHECK(isnan(c));
    CHECK_INT(fscanf(f, "%lf", &d), 0);
    CHECK_INT(fgetc(f), 'x');
    int i = 0;
    CHECK_INT(fscanf(f, "%d", &i), 1);
    CHECK_INT(i, 7);
    /* the field is " ." alone: an 'e' cannot follow a number without digits */
    CHECK_INT(fscanf(f, "%lf", &d), 0);
    CHECK_INT(fgetc(f), 'e');
    fclose(f);
}

int main(void) {
    test_double_rows();
    test_long_inputs();
    test_nan();
    test_float_rows();
    test_scanf();
    test_stream_scanf();
    return check_done();
}
