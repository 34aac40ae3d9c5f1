/* Floating-point conversions of the formatted-output engine: exact
   digits, ties to even, every flag, width and precision, infinities, NaNs
   and negative zero, hexadecimal form. Expected texts are the exact
   decimal values of the binary numbers, rounded as ISO C requires. */
#include <float.h>
#include <math.h>
#include <stdarg.h>
#include <stdio.h>

#include "check.h"

/* Each call reads this volatile pointer anew, so the compiler cannot tell that vsnprintf is the
   callee and the formatting is left to the library at run time. */
static int (*volatile engine)(char *, size_t, const char *, va_list) = vsnprintf;

/* One buffer for all checks; 1300 bytes hold the longest expected text, the 1102 characters of
   %.1100f, with its terminator. */
static char out[1300];

/* Passes its variable arguments to the engine as a va_list and returns the engine's count, the
   length the whole text would have even when size cuts it. */
static int format_into(char *buf, size_t size, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = engine(buf, size, format, ap);
    va_end(ap);
    return n;
}

/* Each format holds exactly one conversion, fed the double value; expected is the whole output. */
struct row { const char *format; double value; const char *expected; };
/* With %.1a, 1.09375 is 0x1.18, halfway between 0x1.1 and 0x1.2, so the even 0x1.2 wins, while
   1.03125, 0x1.08, goes to 0x1.0. %g picks style e when the exponent after rounding is below -4 or
   at least the precision: 999999.5 rounds to 1.00000e+06, exponent 6 equals precision 6, and
   trailing zeros are dropped. */
static const struct row rows[] = {
    /* defaults and plain values */
    {"%f", 1.5, "1.500000"},
    {"%e", 1.5, "1.500000e+00"},
    {"%g", 1.5, "1.5"},
    {"%a", 1.5, "0x1.8p+0"},
    {"%f", 0.0, "0.000000"},
    {"%e", 0.0, "0.000000e+00"},
    {"%g", 0.0, "0"},
    {"%a", 0.0, "0x0p+0"},
    {"%f", -0.0, "-0.000000"},
    {"%g", -0.0, "-0"},
    {"%.3f", -0.0001, "-0.000"},
    {"%F", 123.25, "123.250000"},
    {"%E", 123.25, "1.232500E+02"},
    /* ties to even on the exact value; 0.35 and 1.005 lie below their
       apparent halfway points, 0.375 and 0.125 on them */
    {"%.0f", 0.5, "0"},
    {"%.0f", 1.5, "2"},
    {"%.0f", 2.5, "2"},
    {"%.0f", 3.5, "4"},
    {"%.0f", 0.50000000000000011, "1"},
    {"%.2f", 0.125, "0.12"},
    {"%.2f", 0.375, "0.38"},
    {"%.1f", 0.35, "0.3"},
    {"%.2f", 1.005, "1.00"},
    {"%.0e", 2.5, "2e+00"},
    {"%.0e", 35.0, "4e+01"},
    {"%.1e", 0.125, "1.2e-01"},
    {"%.3g", 2.675, "2.67"},
    {"%5.1f", 9.96, " 10.0"},
    {"%.0f", 999.5, "1000"},
    {"%.2e", 9.999, "1.00e+01"},
    /* exact expansions */
    {"%.20e", 0.1, "1.00000000000000005551e-01"},
    {"%.30f", 0.1, "0.100000000000000005551115123126"},
    {"%.55f", 0.1, "0.1000000000000000055511151231257827021181583404541015625"},
    {"%.40e", 1.0 / 3, "3.3333333333333331482961625624739099293947e-01"},
    {"%.17g", 0.1, "0.10000000000000001"},
    {"%.17g", 5e-324, "4.9406564584124654e-324"},
    {"%g", 5e-324, "4.94066e-324"},
    {"%e", DBL_MAX, "1.797693e+308"},
    {"%.16e", DBL_MAX, "1.7976931348623157e+308"},
    {"%.16e", DBL_MIN, "2.2250738585072014e-308"},
    {"%.16e", 2.2250738585072009e-308, "2.2250738585072009e-308"},
    {"%.0f", 1e23, "99999999999999991611392"},
    {"%.0f", 9007199254740993.0, "9007199254740992"},
    {"%f", DBL_MAX, "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368.000000"},
    /* %g: the exponent after rounding picks the style */
    {"%g", 100000.0, "100000"},
    {"%g", 1e6, "1e+06"},
    {"%g", 999999.5, "1e+06"},
    {"%g", 0.0001, "0.0001"},
    {"%g", 0.00001, "1e-05"},
    {"%g", 123456789.0, "1.23457e+08"},
    {"%.0g", 0.5, "0.5"},
    {"%.1g", 0.96, "1"},
    {"%.2g", 0.000096, "9.6e-05"},
    {"%#g", 1.0, "1.00000"},
    {"%#.3g", 100.0, "100."},
    {"%#g", 0.0, "0.00000"},
    {"%G", 1e-10, "1E-10"},
    {"%.20g", 0.5, "0.5"},
    /* flags and widths */
    {"%+f", 1.0, "+1.000000"},
    {"% f", 1.0, " 1.000000"},
    {"%+ .1f", 1.0, "+1.0"},
    {"%010.2f", -1.5, "-000001.50"},
    {"%-10.2f|", 1.5, "1.50      |"},
    {"%-010.2f|", 1.5, "1.50      |"},
    {"%+012.3e", 12345.678, "+001.235e+04"},
    {"%#.0f", 1.0, "1."},
    {"%#.0e", 1.0, "1.e+00"},
    {"%.0f", 1.0, "1"},
    {"%12g", 0.5, "         0.5"},
    {"%'f", 1234567.0, "1234567.000000"},
    /* infinities and NaNs: no digits, no zero padding */
    {"%f", INFINITY, "inf"},
    {"%F", -INFINITY, "-INF"},
    {"%e", NAN, "nan"},
    {"%G", NAN, "NAN"},
    {"%010f", INFINITY, "       inf"},
    {"%-6f|", -INFINITY, "-inf  |"},
    {"%+a", INFINITY, "+inf"},
    {"% .3e", NAN, " nan"},
    /* hexadecimal */
    {"%a", 1.0, "0x1p+0"},
    {"%a", 0.5, "0x1p-1"},
    {"%a", -3.0, "-0x1.8p+1"},
    {"%A", 255.0, "0X1.FEP+7"},
    {"%a", DBL_MAX, "0x1.fffffffffffffp+1023"},
    {"%a", DBL_MIN, "0x1p-1022"},
    {"%a", 5e-324, "0x0.0000000000001p-1022"},
    {"%a", 2.2250738585072009e-308, "0x0.fffffffffffffp-1022"},
    {"%.0a", 1.5, "0x2p+0"},
    {"%.0a", 1.25, "0x1p+0"},
    {"%.1a", 1.03125, "0x1.0p+0"},
    {"%.1a", 1.09375, "0x1.2p+0"},
    {"%.1a", 1.96875, "0x2.0p+0"},
    {"%.3a", 0.0, "0x0.000p+0"},
    {"%.15a", 1.0, "0x1.000000000000000p+0"},
    {"%#.0a", 1.0, "0x1.p+0"},
    {"%010a", 1.0, "0x00001p+0"},
    {"%-10a|", 1.0, "0x1p+0    |"},
};

static void test_rows(void) {
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; i++) {
        check_case(rows[i].format);
        /* Every row writes into the same buffer; the count is compared too, so a character too
           many or too few fails even where the text matches. */
        int n = format_into(out, sizeof out, rows[i].format, rows[i].value);
        CHECK_STR(out, rows[i].expected);
        CHECK_INT(n, check_length(rows[i].expected));
    }
}

/* All 1022 fraction digits of the smallest normal double, then zeros. */
static const char smallest_normal[] =
    "0.00000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000022250738585072013830902327173324040642192"
    "1598046233183055332741688720443481391819585428315901251102056406733973"
    "1035811005152434161553460108856012385377718821130777993532002330479610"
    "1474425836360719215650469425037342083752508066506166581589487204911799"
    "6859163964850063590877011830487479978088775374994945158045160505091539"
    "9856582470818645113537935804992115981085766051992433352114352390148795"
    "6996095912888916029926415110634663133936634775865130293717620473256317"
    "8148566435087212282863764204484681140761391147706280168985324411002416"
    "1447421618567166150540154285084716752901903161322778896729707373123334"
    "0869889831750678388469260927739779728586596549410913690954061364675687"
    "0239867831529068098461721092462539672851562500000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000";

static void test_long_expansions(void) {
    check_case("%.1100f of DBL_MIN");
    /* 1102 is "0." followed by 1100 digits. */
    int n = format_into(out, sizeof out, "%.1100f", DBL_MIN);
    CHECK_STR(out, smallest_normal);
    CHECK_INT(n, 1102);

    check_case("a huge precision costs no buffer");
    /* With a null buffer and size 0 only the count is computed: "1." and two billion zeros make
       2000000002, and "1.", two billion digits and "e+308" make 2000000007, both within int. */
    CHECK_INT(format_into(NULL, 0, "%.2000000000f", 1.0), 2000000002);
    CHECK_INT(format_into(NULL, 0, "%.2000000000e", DBL_MAX), 2000000007);
}

static void test_arguments(void) {
    check_case("doubles are taken from the argument list in order");
    format_into(out, sizeof out, "%d %f %d %e %s", 1, 2.5, 3, 4.0, "x");
    CHECK_STR(out, "1 2.500000 3 4.000000e+00 x");

    check_case("* width and precision");
    format_into(out, sizeof out, "[%*.*f]", 8, 2, 3.14159);
    CHECK_STR(out, "[    3.14]");
    /* A negative * width acts as the - flag with width 10, so the eight characters of 1.000000 get
       two trailing spaces. */
    format_into(out, sizeof out, "[%*f|]", -10, 1.0);
    CHECK_STR(out, "[1.000000  |]");

    check_case("%Lf takes a long double, which is a double");
    /* L makes each conversion read a long double argument, and the checks expect the text of the
       equal double. */
    format_into(out, sizeof out, "%Lf %Le", 2.5L, 0.25L);
    CHECK_STR(out, "2.500000 2.500000e-01");

    check_case("a cut keeps the leftmost characters and the count");
    char small[5] = "####";
    /* Five bytes take four characters and the terminator; the count is still the full length of
       3.141590. */
    CHECK_INT(format_into(small, sizeof small, "%f", 3.14159), 8);
    CHECK_STR(small, "3.14");
}

/* check_done's result becomes the exit status. */
int main(void) {
    test_rows();
    test_long_expansions();
    test_arguments();
    return check_done();
}
