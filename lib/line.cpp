// Lines: one pixel per step on the major axis, the offset on the other axis
// rounded half up in the target's floating-point precision.
#include "internal.h"

#include <numeric>

// The desktop keeps line's intermediate results with a 64-bit significand
// (x87 extended); the handheld rounds every step to double.
#ifdef ZEB_HANDHELD
typedef double real;
#else
typedef long double real;
#endif

// Rounds a line offset: floor(v + 0.5) in the target's precision. |v| stays
// below 2^33, so the result fits a long long. The sum truncated as a double
// is its floor or one above (floorl and a long double to integer conversion
// would change the rounding mode twice, which is slow).
static inline ll offset(real v) {
  real t = v + (real)0.5;
  ll n = (ll)(double)t;
  return n - ((real)n > t);
}

// The lowest and highest step of [a, b] (either order) that lands in [0, n).
static inline bool span(ll a, ll b, int n, ll *lo, ll *hi) {
  *lo = a < b ? a : b;
  *hi = a < b ? b : a;
  if (*lo < 0) *lo = 0;
  if (*hi > n - 1) *hi = n - 1;
  return *lo <= *hi;
}

// The offset on the minor axis at step k from the first end, as the line's
// floating-point arithmetic gives it.
static inline ll off(double slope, bool xmajor, ll k) {
  return xmajor ? offset((real)slope * (real)k) : offset((real)k / (real)slope);
}

// The first step in [a, b] whose minor coordinate q1 + off, times sign,
// reaches lim; b + 1 if none. The offset is monotonic in k (every rounding
// step is), so the steps that land on the surface form one interval.
static ll first(ll a, ll b, double slope, bool xmajor, ll q1, int sign, ll lim) {
  for (b++; a < b;) {
    ll k = a + (b - a) / 2;
    if (sign * (q1 + off(slope, xmajor, k)) >= lim) b = k;
    else a = k + 1;
  }
  return a;
}

// The floor q of (A k + B) / C and its remainder r, from a guess one off at
// most. The sum wraps in 64 bits, but its true value, within [-C, 2C), fits.
static inline ll exact(ll A, ll B, ll C, ll k, ll q, ll *r) {
  typedef unsigned long long u;
  *r = (ll)((u)A * (u)k + (u)B - (u)q * (u)C);
  for (; *r < 0; q--) *r += C;
  for (; *r >= C; q++) *r -= C;
  return q;
}

// One step of a line's walk: the pixel moves along, the remainder grows by
// A, and the pixel moves across too when the remainder passes C.
static inline void advance(ll *r, ll *at, ll A, ll C, ll step, ll across) {
  *at += step, *r += A;
  if (*r >= C) *r -= C, *at += across;
}

// Sets the pixel of step k where off() puts it.
static inline void dot(Uint8 *px, double slope, bool xmajor, ll p1, ll q1, ll k, ll major, ll across, int c) {
  *(Uint16 *)(px + (p1 + k) * major + (q1 + off(slope, xmajor, k)) * across) = (Uint16)c;
}

// One pixel per step along the major axis; the offset on the other axis is
// the exact offset rounded half up. dx and dy are formed in 64 bits, so ends
// anywhere in the int range give the true line. Only the steps that land on
// the surface are walked: the major axis is clipped first, then the minor one
// by bisection on the same offsets (a line with both ends on the surface
// needs neither).
//
// The true offset plus one half is (A k + B) / C, with C = 2 max(|dx|, |dy|);
// its floor and remainder r are stepped as integers. For lines up to 2^20
// long the floating-point offset lies within 2^-31 of the true one, while a
// true value that is not whole lies 1 / C or more from the next whole number:
// there both floors agree. Where the true value is whole (r = 0: exact halves)
// the rounding of the slope decides, so those pixels come from off(), in a
// second pass.
void line(SDL_Surface *s, int x1, int y1, int x2, int y2, int colour) {
  if (!ok16(s)) return;
  ll dx = (ll)x2 - x1, dy = (ll)y2 - y1, lo, hi;
  if (dx == 0 && dy == 0) {
    put(s, x1, y1, colour);
    return;
  }
  bool xmajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  ll p1 = xmajor ? x1 : y1, q1 = xmajor ? y1 : x1, m = xmajor ? s->h : s->w;
  ll d = xmajor ? dx : dy, e = xmajor ? dy : dx, ka = d < 0 ? d : 0, kb = d < 0 ? 0 : d;
  ll qa = d < 0 ? e : 0, qb = d < 0 ? 0 : e;  // the offsets at the ends
  double slope = 0;
  bool inside = x1 >= 0 && x1 < s->w && x2 >= 0 && x2 < s->w && y1 >= 0 && y1 < s->h && y2 >= 0 && y2 < s->h;
  if (!inside) {
    // The offsets run monotonically from 0 to e, so the ends' box holds the line.
    if ((x1 < 0 && x2 < 0) || (x1 >= s->w && x2 >= s->w) || (y1 < 0 && y2 < 0) || (y1 >= s->h && y2 >= s->h)) return;
    slope = (double)((real)dy / (real)dx);
    if (!span(p1, p1 + d, xmajor ? s->w : s->h, &lo, &hi)) return;
    ka = lo - p1, kb = hi - p1, qa = off(slope, xmajor, ka), qb = off(slope, xmajor, kb);
    if (q1 + qa < 0 || q1 + qa >= m || q1 + qb < 0 || q1 + qb >= m) {
      int sign = slope < 0 ? -1 : 1;
      ka = first(ka, kb, slope, xmajor, q1, sign, sign > 0 ? 0 : 1 - m);
      kb = first(ka, kb, slope, xmajor, q1, sign, sign > 0 ? m : 1) - 1;
      if (ka > kb) return;
      qa = off(slope, xmajor, ka), qb = off(slope, xmajor, kb);
    }
  }
  ll major = xmajor ? 2 : s->pitch, across = xmajor ? s->pitch : 2;
  Uint8 *px = (Uint8 *)s->pixels;

  // Walk towards a growing offset (A >= 0) from the floor at that end. Both
  // ends' true floors on the surface keep every pixel of the walk on it.
  ll B = d < 0 ? -d : d, C = 2 * B, A = d < 0 ? -2 * e : 2 * e, dir = A < 0 ? -1 : 1, r, rb;
  ll k = dir > 0 ? ka : kb, n = kb - ka, q = exact(A, B, C, k, dir > 0 ? qa : qb, &r);
  ll qe = exact(A, B, C, dir > 0 ? kb : ka, dir > 0 ? qb : qa, &rb);
  if (B > 1 << 20 || q1 + q < 0 || q1 + qe >= m) {
    for (k = ka; k <= kb; k++) dot(px, slope, xmajor, p1, q1, k, major, across, colour);
    return;
  }
  // Whole true values (r = 0) come at k = P/2 modulo P, P = max / gcd(max,
  // other), when P is even, that is when max has more factors 2 than the
  // other: for 2 e k = max modulo 2 max gives e' k = P/2 modulo P with
  // e' = e / g odd. The walk leaves those steps to off(), unless the float
  // arithmetic is exact there: along x when the slope e / max = e' / P is a
  // double exactly (P a power of two: the odd part of max divides e), along y
  // when it is a whole number (|dx| divides dy); then it gives the true value.
  ll ae = e < 0 ? -e : e, P = 1, i = 0, near = n + 1;
  unsigned z = (unsigned)__builtin_ctzll((unsigned long long)B);
  if (ae && z > (unsigned)__builtin_ctzll((unsigned long long)ae) && (xmajor ? ae % (B >> z) : B % ae)) {
    P = B / std::gcd((unsigned)B, (unsigned)ae);
    near = (P / 2 - k) * dir % P;
    near += near < 0 ? P : 0;
  }
  A *= dir;
  ll at = (p1 + k) * major + (q1 + q) * across, step = major * dir;
  for (ll hit = near;; hit += P) {
    for (ll j = (hit < n + 1 ? hit : n + 1) - i; j > 0; j--, i++) {
      *(Uint16 *)(px + at) = (Uint16)colour;
      advance(&r, &at, A, C, step, across);
    }
    if (i > n) break;
    advance(&r, &at, A, C, step, across), i++;
  }
  if (near <= n && inside) slope = (double)((real)dy / (real)dx);
  for (i = near; i <= n; i += P) dot(px, slope, xmajor, p1, q1, k + i * dir, major, across, colour);
}
