// Unevaluated sums of two doubles (hi + lo, |lo| <= half an ulp of hi):
// about 106 bits, enough to carry a transcendental result to well past
// double precision before its one final rounding. This VFP has no fused
// multiply-add, so exact products split each factor into 26-bit halves
// (Dekker); every step is exact or adds at most 2^-104 relative error.
// Only valid in round to nearest: the math functions that use it set
// that mode for the time of the call.
#pragma once

namespace keel::dd {

struct value {
    double hi, lo;
};

// a + b exactly, whatever their order of magnitude.
inline value two_sum(double a, double b) {
    double s = a + b;
    double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly when |a| >= |b| (or a is 0).
inline value quick_two_sum(double a, double b) {
    double s = a + b;
    return {s, b - (s - a)};
}

// The high 26 bits of x, leaving the low part exact in x - high.
inline double split_high(double x) {
    double t = 134217729.0 * x;  // 2^27 + 1
    return t - (t - x);
}

// a * b exactly (barring overflow and underflow).
inline value two_product(double a, double b) {
    double p = a * b;
    double ah = split_high(a), al = a - ah;
    double bh = split_high(b), bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline value add(value a, value b) {
    value s = two_sum(a.hi, b.hi);
    value t = two_sum(a.lo, b.lo);
    s = quick_two_sum(s.hi, s.lo + t.hi);
    return quick_two_sum(s.hi, s.lo + t.lo);
}

inline value add(value a, double b) {
    value s = two_sum(a.hi, b);
    return quick_two_sum(s.hi, s.lo + a.lo);
}

inline value multiply(value a, value b) {
    value p = two_product(a.hi, b.hi);
    return quick_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline value multiply(value a, double b) {
    value p = two_product(a.hi, b);
    return quick_two_sum(p.hi, p.lo + a.lo * b);
}

inline value divide(value a, value b) {
    double q = a.hi / b.hi;
    // a - q*b, then one correction step.
    value r = add(a, multiply(b, -q));
    return quick_two_sum(q, (r.hi + r.lo) / b.hi);
}

}  // namespace keel::dd
