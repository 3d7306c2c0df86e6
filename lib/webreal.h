// Private to the web target: line's floating-point arithmetic as the
// desktop does it, x87 extended precision (a 64-bit significand, each result
// rounded to nearest, ties to even), done in integers. On wasm long double
// is a 128-bit software float, whose roundings fall elsewhere, so the web's
// line_real is this type instead and line() sets the desktop's pixels at
// every exact half, whatever the line's length.
//
// Only what line.cpp does with its reals is here: conversion from integers
// and doubles (exact), products, quotients and sums (each rounded once), a
// comparison and conversion to double (rounded to 53 bits). Magnitudes stay
// between 2^-70 and 2^70 there, far from both ends of the exponent range, so
// there are no subnormals and no overflow; a zero divisor (a vertical line's
// slope) gives an infinity, and a quotient by an infinity zero. Invariant: a
// value is m 2^e with bit 63 of m set, or zero (m = 0), or infinite.
// tests/test_proofs.cpp checks every operation against the x87 itself.
#ifndef ZEB_WEBREAL_H
#define ZEB_WEBREAL_H

#include <cstdint>
#include <cstring>
#include <limits>

struct x87 {
  uint64_t m;  // the significand, bit 63 set unless zero
  int e;       // the exponent of its lowest bit
  bool neg;
  bool inf;
  x87() : m(0), e(0), neg(false), inf(false) {}
  explicit x87(long long v);
  explicit x87(int v) : x87((long long)v) {}
  explicit x87(double v);
  explicit operator double() const;
};

typedef unsigned __int128 x87wide;

// The bits of v above its top set bit: 0 for v = 0.
static inline int x87bits(x87wide v) {
  uint64_t hi = (uint64_t)(v >> 64);
  if (hi) return 128 - __builtin_clzll(hi);
  return (uint64_t)v ? 64 - __builtin_clzll((uint64_t)v) : 0;
}

// The value v 2^e rounded to 64 bits, ties to even; a sticky v has nonzero
// bits below its last one (it then has more than 64 bits).
static inline x87 x87round(bool neg, x87wide v, int e, bool sticky) {
  x87 r;
  r.neg = neg;
  int n = x87bits(v);
  if (n == 0) return r;
  if (n <= 64) {
    r.m = (uint64_t)v << (64 - n);
    r.e = e - (64 - n);
    return r;
  }
  int shift = n - 64;
  x87wide rest = v & (((x87wide)1 << shift) - 1);
  x87wide half = (x87wide)1 << (shift - 1);
  r.m = (uint64_t)(v >> shift);
  r.e = e + shift;
  if (rest > half || (rest == half && (sticky || (r.m & 1)))) {
    if (++r.m == 0) r.m = 1ull << 63, r.e++;
  }
  return r;
}

inline x87::x87(long long v) : x87() {
  uint64_t u = v < 0 ? 0 - (uint64_t)v : (uint64_t)v;
  *this = x87round(v < 0, u, 0, false);
}

inline x87::x87(double v) : x87() {
  uint64_t bits;
  memcpy(&bits, &v, sizeof bits);
  neg = bits >> 63;
  int ex = (int)(bits >> 52 & 0x7FF);
  uint64_t f = bits & ((1ull << 52) - 1);
  if (ex == 0x7FF) {
    inf = true;
  } else if (ex == 0) {  // zero; line's doubles are never subnormal
    m = 0;
  } else {
    m = (f | 1ull << 52) << 11;
    e = ex - 1075 - 11;
  }
}

// Rounded to 53 bits, ties to even.
inline x87::operator double() const {
  double d;
  if (inf) {
    d = std::numeric_limits<double>::infinity();
  } else if (m == 0) {
    d = 0;
  } else {
    uint64_t q = m >> 11;
    uint64_t rest = m & 0x7FF;
    int ex = e + 11;
    if (rest > 0x400 || (rest == 0x400 && (q & 1))) q++;
    if (q >> 53) q >>= 1, ex++;
    uint64_t bits = (uint64_t)(ex + 52 + 1023) << 52 | (q & ((1ull << 52) - 1));
    memcpy(&d, &bits, sizeof d);
  }
  return neg ? -d : d;
}

static inline x87 operator*(const x87 &a, const x87 &b) {
  x87 r;
  r.neg = a.neg != b.neg;
  if (a.inf || b.inf) {
    r.inf = true;
    return r;
  }
  if (!a.m || !b.m) return r;
  return x87round(r.neg, (x87wide)a.m * b.m, a.e + b.e, false);
}

// The base of the long division below: a digit is 32 bits.
static const uint64_t x87digits = 1ull << 32;

// One digit of r x87digits / v, for r < v and v with bit 63 set, top and
// low its two digits: guessed from top with one 64-bit division, then
// corrected (at most twice) while the guess times v exceeds the dividend.
static inline uint64_t x87digit(uint64_t r, uint64_t top, uint64_t low) {
  uint64_t q = r / top;
  uint64_t rhat = r - q * top;
  while (q >= x87digits || q * low > rhat * x87digits) {
    q--;
    rhat += top;
    if (rhat >= x87digits) break;
  }
  return q;
}

// hi 2^64 / v and its remainder (*rest), for hi < v and v with bit 63 set:
// long division in two 32-bit digits (Knuth's algorithm D, in the form of
// Hacker's Delight's divlu). wasm divides 64-bit words in one instruction,
// where a 128-bit quotient is a call into a bit-by-bit loop.
static inline uint64_t x87divide(uint64_t hi, uint64_t v, uint64_t *rest) {
  uint64_t top = v >> 32;
  uint64_t low = v & (x87digits - 1);
  uint64_t q1 = x87digit(hi, top, low);
  uint64_t mid = hi * x87digits - q1 * v;  // the remainder after the first digit, below v
  uint64_t q0 = x87digit(mid, top, low);
  *rest = mid * x87digits - q0 * v;
  return q1 * x87digits + q0;
}

// The quotient to 65 or 66 bits and whether a remainder is left: always a
// bit beyond the 64 kept, so the rounding sees its half. Both significands
// have bit 63 set, so a.m 2^64 / b.m is below 2^65: its top bit is
// a.m >= b.m, the rest one x87divide.
static inline x87 operator/(const x87 &a, const x87 &b) {
  x87 r;
  r.neg = a.neg != b.neg;
  if (b.inf) return r;
  if (a.inf || !b.m) {
    r.inf = true;
    return r;
  }
  if (!a.m) return r;
  bool top = a.m >= b.m;
  uint64_t left;
  uint64_t low = x87divide(top ? a.m - b.m : a.m, b.m, &left);
  x87wide q = (x87wide)top << 64 | low;
  x87wide rest = (x87wide)left * 2;
  q = q * 2 + (rest >= b.m);
  if (rest >= b.m) rest -= b.m;
  return x87round(r.neg, q, a.e - b.e - 65, rest != 0);
}

// True when |a| < |b| (both finite).
static inline bool x87less(const x87 &a, const x87 &b) {
  if (!a.m || !b.m) return b.m != 0;
  return a.e != b.e ? a.e < b.e : a.m < b.m;
}

// The smaller operand is aligned in a 126-bit field and jammed: bits shifted
// out set its lowest bit, which lies 62 bits below the 64 kept, so the one
// rounding comes out as on the exact sum.
static inline x87 operator+(const x87 &a, const x87 &b) {
  if (a.inf || b.inf) {
    x87 r;
    r.inf = true;
    r.neg = a.inf ? a.neg : b.neg;
    return r;
  }
  if (!b.m) return a;
  if (!a.m) return b;
  const x87 &big = x87less(a, b) ? b : a;
  const x87 &small = x87less(a, b) ? a : b;
  int d = big.e - small.e;
  x87wide hi = (x87wide)big.m << 62;
  x87wide lo = (x87wide)small.m << 62;
  if (d >= 126) {
    lo = 1;
  } else if (d > 0) {
    bool lost = (lo & (((x87wide)1 << d) - 1)) != 0;
    lo = lo >> d | lost;
  }
  x87wide sum = big.neg == small.neg ? hi + lo : hi - lo;
  return x87round(big.neg, sum, big.e - 62, false);
}

static inline bool operator>(const x87 &a, const x87 &b) {
  if (a.inf || b.inf) return (a.inf && !a.neg && !(b.inf && !b.neg)) || (b.inf && b.neg && !(a.inf && a.neg));
  bool an = a.neg && a.m;  // -0 is 0
  bool bn = b.neg && b.m;
  if (an != bn) return bn;
  return an ? x87less(a, b) : x87less(b, a);
}

template <>
struct std::numeric_limits<x87> {
  static constexpr bool is_specialized = true;
  static constexpr int digits = 64;
};

#endif
