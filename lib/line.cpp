// Lines: one pixel per step along the major axis, the offset on the other
// axis rounded half up in the target's floating-point precision (line_real,
// see target.h). Lines up to 2^20 long are clipped in closed form and walked
// in integers, their exact halves decided in integers where that is proven
// equal to the floating-point result (up to 2^11 long; beyond it the
// floating-point offset decides them); longer lines take the floating-point
// offset at every step. Invariant: every store lies on the surface (steps
// are clipped first).
#include "internal.h"

#include <cstring>
#include <limits>

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("align-loops=64")  // see the end of the reasoning below
#endif

typedef unsigned long long ull;

// Why the integer line is the floating-point one.
//
// Offsets. Step t = 0 .. B (B = |d|, d the major delta, e the minor one,
// k = t sgn(d)) sets the pixel at offset floor(fl(fl(s k) + 1/2)) along x or
// floor(fl(fl(k / s) + 1/2)) along y, s = dy / dx rounded to double, each
// fl() rounding to nearest in PREC bits. The true offset plus one half,
// v = e t / B + 1/2 = (2 e t + B) / 2B, is walked as an integer and its
// remainder r. Up to 2^20 long, the floating-point value lies within 2^-31
// of the true one, and a true value that is not whole lies 1 / 2B or more
// from the next whole number: both floors agree. Where v is a whole number
// N (r = 0, an exact half), the float lands on either side of it.
//
// The walk. It runs towards a growing minor coordinate, from the end whose
// minor coordinate is lower, with A = 2|e|: W(u) = floor((A u + bias) / 2B),
// bias = B, is the offset from that end u steps away (t = u, or B - u when
// e < 0). An exact half has r = 0, so it comes right after a carry.
//
// Exact halves. They exist when B / gcd(B, |e|) is even, that is when B has
// more factors 2 than e. Let y be the exact product (along x) or quotient
// (along y) whose rounding gives the offset, x = N - 1/2 its true value,
// |x| = |e| t / B. With |s| = M 2^-j (M a 53-bit integer):
//   along x: y - x = sgn(e) D t / (B 2^j),  D = M B - |e| 2^j;
//   along y: y - x = sgn(e) D t / (M B),    D = B 2^j - |e| M.
// D is a small integer (|D| <= B / 2 or |e| / 2, plus a trace for the
// desktop's double rounding of s), exact in 64-bit arithmetic modulo 2^64.
// If y >= x the offset is N: fl(y) >= x, and the sum >= N. If y < x, fl(y)
// is x as long as x - y <= 2^(E - PREC), E = floor(log2 |x|) (half the
// spacing of floats around x; a tie goes to x, whose significand is even),
// and then the sum is N; further off, fl(y) is a whole spacing below x, the
// sum is exact and the offset is N - 1. One exception: x = +1/2, where the
// spacing below halves and the sum 1 - 2^-(PREC+1) rounds up to 1: there
// the offset falls to 0 only beyond 3 2^(-1 - PREC). Putting t = |x| B / |e|
// and |x| = v / 2, v = |2N - 1| < 2^12 (up to 2^11 long) with its top bit
// moved to bit 11, V = v 2^(11 - floor(log2 v)), a half rounds down exactly
// when sgn(e) D < 0 and
//   along x: |D| V 2^(PREC - 11 - j) > |e|   (x = +1/2: 2 |D| V ... > 3 |e|),
//   along y: |D| V 2^(PREC - 11) > M |e|     (x = +1/2 makes |s| = 2t exact),
// a test of the offset alone, in integers, and one of V against a threshold
// fixed per line. V lies in [2^11, 2^12), so when both ends of that range
// fall on one side of the threshold, every half of the line rounds the
// same way, and the walk takes that as its bias (B - 1 rounds every half
// down) and tests nothing at its halves: on the desktop (PREC 64) every
// line up to 2^11 long is such a line (along x the left side is about 2^11
// |D| against B), on the handheld most are. tests/test_proofs.cpp checks
// the result against the floating-point offsets on every half of every line
// up to 2^11 long (in full with tools/proofs, a part in ctest), which
// proves the integer decision over that range.
//
// Clipping. W is monotonic, so the steps whose offsets stay on the surface
// form one interval, found by dividing; a half that rounds down moves the
// offset there by one, so each end is corrected by one decision at most.
//
// Two walks set the same pixels: the remainder walk above, and on desktop
// processors a branch-free one that multiplies (see sweep()). Their loops
// are aligned to 64 bytes: where the hot loop fell in the code moved the
// time of a build by up to 20%.
static const int PREC = std::numeric_limits<line_real>::digits;
// Lines at most this long are walked in integers.
static const ll WALK = 1 << 20;
// At most this long, exact halves are decided in integers.
static const ll EXACT = 1 << 11;
// Lines of at least this many steps on the surface are walked by
// multiplication where that pays: on desktop processors, which mispredict
// the carry's branch and divide in hardware. The handheld's ARM cores
// execute the carry conditionally and divide in software, so there every
// line takes the remainder walk.
#ifdef __arm__
static const ll SWEEP = std::numeric_limits<ll>::max();
#else
static const ll SWEEP = 16;
#endif

// Rounds a line offset: floor(v + 0.5) in the target's precision. |v| stays
// below 2^33, so the result fits a long long. The sum truncated as a double
// is its floor or one above (floorl and a long double to integer conversion
// would change the rounding mode twice, which is slow).
static inline ll offset(line_real v) {
  line_real t = v + (line_real)0.5;
  ll n = (ll)(double)t;
  return n - ((line_real)n > t);
}

// The offset on the minor axis at step k from the first end, as the line's
// floating-point arithmetic gives it.
static inline ll off(double slope, bool xmajor, ll k) {
  return xmajor ? offset((line_real)slope * (line_real)k) : offset((line_real)k / (line_real)slope);
}

// One line, in the terms of its walk.
struct Seg {
  bool xmajor;
  ll p1;        // the first end on the major axis
  ll q1;        // and on the minor axis
  ll d;         // the major delta
  ll e;         // the minor delta
  ll B;         // |d|
  ll a;         // |e|
  ll P0;        // the walk's origin on the major axis: the end of lower minor coordinate
  ll Q0;        // and on the minor axis
  int dir;      // the walk's direction on the major axis
  ll bias;      // B, or B - 1 when every exact half rounds down
  bool halves;  // exact halves that are decided one by one
  double slope;
  ull vt;       // an exact half rounds down when its V exceeds this
  ull vplus;    // the same for x = +1/2
};

// True when a 2^ea > b (a, b > 0).
static inline bool bigger(ull a, int ea, ull b) {
  int la = 64 - __builtin_clzll(a) + ea;
  int lb = 64 - __builtin_clzll(b);
  if (la != lb) return la > lb;
  return ea >= 0 ? a << ea > b : a > b << -ea;
}

// The largest V for which D V 2^ex <= (num / den) rhs, from which the
// test of the reasoning above holds (D > 0).
static ull threshold(ull D, int ex, ull rhs, ull num, ull den) {
  return ex >= 0 ? num * rhs / (den * D << ex) : num * (rhs << -ex) / (den * D);
}

// True when the exact half whose offset rounded up is n rounds down to n - 1.
static inline bool down(const Seg &g, ll n) {
  ull v = (ull)(n > 0 ? 2 * n - 1 : 1 - 2 * n);
  if (g.B > EXACT) return off(g.slope, g.xmajor, (ll)v * g.d / (2 * g.a)) < n;
  return v << (__builtin_clzll(v) - 52) > (g.xmajor && g.e > 0 && n == 1 ? g.vplus : g.vt);
}

// The line in the terms of its walk.
static Seg setup(int x1, int y1, int x2, int y2) {
  Seg g;
  ll dx = (ll)x2 - x1;
  ll dy = (ll)y2 - y1;
  g.xmajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  g.p1 = g.xmajor ? x1 : y1;
  g.q1 = g.xmajor ? y1 : x1;
  g.d = g.xmajor ? dx : dy;
  g.e = g.xmajor ? dy : dx;
  g.B = g.d < 0 ? -g.d : g.d;
  g.a = g.e < 0 ? -g.e : g.e;
  g.P0 = g.e < 0 ? g.p1 + g.d : g.p1;
  g.Q0 = g.e < 0 ? g.q1 + g.e : g.q1;
  g.dir = (g.e < 0) == (g.d < 0) ? 1 : -1;
  g.bias = g.B;
  g.halves = g.a && __builtin_ctz((unsigned)g.B) > __builtin_ctz((unsigned)g.a);  // both below 2^32
  g.slope = 0;
  return g;
}

// dy / dx as the line's floating-point arithmetic forms it.
static double slope(const Seg &g) {
  line_real dx = (line_real)(g.xmajor ? g.d : g.e);
  line_real dy = (line_real)(g.xmajor ? g.e : g.d);
  return (double)(dy / dx);
}

// How a line that has exact halves rounds them: every one the same way (the
// walk's bias), or each by its V; by the floating-point offset beyond the
// proven range.
static void halving(Seg *g) {
  g->slope = slope(*g);
  if (g->B > EXACT) return;
  ull bits;
  memcpy(&bits, &g->slope, sizeof bits);
  int j = 1075 - (int)(bits >> 52 & 0x7FF);
  ull M = (bits & ((1ull << 52) - 1)) | 1ull << 52;
  ll D = g->xmajor ? (ll)(M * (ull)g->B - ((ull)g->a << j)) : (ll)(((ull)g->B << j) - (ull)g->a * M);
  if (D == 0 || (D < 0) == (g->e < 0)) {  // the float lies on or above every half
    g->halves = false;
    return;
  }
  ull uD = (ull)(D < 0 ? -D : D);
  int ex = g->xmajor ? PREC - 11 - j : PREC - 11;
  ull rhs = g->xmajor ? (ull)g->a : M * (ull)g->a;
  // The test at both ends of V's range, the end 2^11 at the threshold of
  // x = +1/2 too where the line can have that half.
  bool plus = g->xmajor && g->e > 0;
  bool all = plus ? bigger(2 * (uD << 11), ex, 3 * rhs) : bigger(uD << 11, ex, rhs);
  if (all || !bigger(uD * 4095, ex, rhs)) {
    g->bias = all ? g->B - 1 : g->B;
    g->halves = false;
    return;
  }
  g->vt = threshold(uD, ex, rhs, 1, 1);
  g->vplus = g->xmajor ? threshold(uD, ex, rhs, 3, 2) : g->vt;
}

// W(u) and its remainder r.
static inline ll lift(const Seg &g, ll u, ll *r) {
  ll v = 2 * g.a * u + g.bias;
  *r = v % (2 * g.B);
  return v / (2 * g.B);
}

// The offset from the walk's origin that step u is drawn at.
static ll drawn(const Seg &g, ll u) {
  ll r;
  ll w = lift(g, u, &r);
  return w - (g.halves && r == 0 && down(g, g.Q0 + w - g.q1));
}

// Ceiling of x / y for y > 0.
static inline ll ceildiv(ll x, ll y) { return x >= 0 ? (x + y - 1) / y : -(-x / y); }

// The walk's steps lo .. hi that land on the surface; false if none.
static bool clip(SDL_Surface *s, const Seg &g, ll *lo, ll *hi) {
  ll n = g.xmajor ? s->w : s->h;
  ll m = g.xmajor ? s->h : s->w;
  ll first = g.dir > 0 ? -g.P0 : g.P0 - (n - 1);
  ll last = g.dir > 0 ? n - 1 - g.P0 : g.P0;
  first = first < 0 ? 0 : first;
  last = last > g.B ? g.B : last;
  *lo = first, *hi = last;
  if (g.a == 0) return first <= last && g.Q0 >= 0 && g.Q0 < m;
  // W(u) >= -Q0 from the ceiling on, W(u) < m - Q0 below the other one.
  ll A = 2 * g.a;
  ll C = 2 * g.B;
  ll up = ceildiv(-g.Q0 * C - g.bias, A);
  ll below = ceildiv((m - g.Q0) * C - g.bias, A) - 1;
  if (up > *lo) *lo = up;
  if (below < *hi) *hi = below;
  if (g.halves && *lo <= last && g.Q0 + drawn(g, *lo) < 0) ++*lo;
  if (g.halves && *hi + 1 >= first && *hi + 1 <= last && g.Q0 + drawn(g, *hi + 1) < m) ++*hi;
  return *lo <= *hi;
}

// Sets steps u .. hi of the walk, the first at pixel address at with
// remainder r on minor coordinate q; with halves, each exact half is
// decided on its own.
template <bool halves>
static void walk(const Seg &g, Uint8 *at, ll u, ll hi, int r, ll q, int step, int across, Uint16 c) {
  int A = (int)(2 * g.a);
  int C = (int)(2 * g.B);
  for (int n = (int)(hi - u); ; n--) {
    if (halves && r == 0 && down(g, q - g.q1)) *(Uint16 *)(at - across) = c;
    else *(Uint16 *)at = c;
    if (n == 0) return;
    at += step, r += A;
    if (r >= C) r -= C, at += across, q += halves;
  }
}

// Sets steps u .. hi of the walk by multiplication, without branching on
// the carry. From p, the address of step u on the row its remainder x
// (< C = 2B) counts from, step u + i lies floor(x_i / C) rows on, with
// x_i = x + A i, taken as the high bits of x_i F beyond bit S, with
// F = ceil(2^S / C) and S the bit length of the largest x_i times C:
// x F = 2^S floor(x / C) + (x mod C) F + floor(x / C) (F C - 2^S), the last
// two terms below 2^S while x C < 2^S, and the low bits are below F exactly
// when x mod C = 0, at the exact halves. The caller keeps x_i below 2^31,
// so that x F fits 64 bits.
template <bool halves, bool steep>
static void sweep(const Seg &g, Uint8 *p, ll u, ll hi, ll x, ll q, int step, int across, Uint16 c) {
  ull C = (ull)(2 * g.B);
  ull A = (ull)(2 * g.a);
  int S = 64 - __builtin_clzll(((ull)x + A * (ull)(hi - u)) * C);
  ull low = (1ull << S) - 1;
  ull F = (S <= 32 ? (unsigned)low / (unsigned)C : low / C) + 1;  // a 32-bit division is quicker
  ull Y = (ull)x * F;
  ull K = A * F;
  for (int n = (int)(hi - u); ; n--) {
    ll w = (ll)(Y >> S);
    Uint8 *at = p + w * (steep ? 2 : across);  // a steep line's rows are adjacent pixels
    if (halves && (Y & low) < F && down(g, q + w - g.q1)) at -= across;
    *(Uint16 *)at = c;
    if (n == 0) return;
    p += step, Y += K;
  }
}

// The lowest and highest step of [a, b] (either order) that lands in [0, n).
static inline bool span(ll a, ll b, int n, ll *lo, ll *hi) {
  *lo = a < b ? a : b;
  *hi = a < b ? b : a;
  if (*lo < 0) *lo = 0;
  if (*hi > n - 1) *hi = n - 1;
  return *lo <= *hi;
}

// The first step in [a, b] whose minor coordinate q1 + off, times sign,
// reaches lim; b + 1 if none. The offset is monotonic in k (every rounding
// step is), so the steps that land on the surface form one interval.
static ll first(ll a, ll b, const Seg &g, int sign, ll lim) {
  for (b++; a < b;) {
    ll k = a + (b - a) / 2;
    if (sign * (g.q1 + off(g.slope, g.xmajor, k)) >= lim) b = k;
    else a = k + 1;
  }
  return a;
}

// A line longer than the walk's range: the steps k = p - p1 on the surface
// (found by bisection on the offsets), each from its floating-point offset.
static void longline(SDL_Surface *s, Seg g, int c) {
  g.slope = slope(g);
  ll m = g.xmajor ? s->h : s->w;
  ll ka;
  ll kb;
  if (!span(g.p1, g.p1 + g.d, g.xmajor ? s->w : s->h, &ka, &kb)) return;
  ka -= g.p1, kb -= g.p1;
  int sign = g.slope < 0 ? -1 : 1;
  ka = first(ka, kb, g, sign, sign > 0 ? 0 : 1 - m);
  kb = first(ka, kb, g, sign, sign > 0 ? m : 1) - 1;
  ll major = g.xmajor ? 2 : s->pitch;
  ll across = g.xmajor ? s->pitch : 2;
  for (ll k = ka; k <= kb; k++)
    *(Uint16 *)((Uint8 *)s->pixels + (g.p1 + k) * major + (g.q1 + off(g.slope, g.xmajor, k)) * across) = (Uint16)c;
}

void zeb_line(SDL_Surface *s, int x1, int y1, int x2, int y2, int colour) {
  if (!ok16(s)) return;
  if (x1 == x2 && y1 == y2) {
    put(s, x1, y1, colour);
    return;
  }
  // The offsets run monotonically from 0 to e, so the ends' box holds the line.
  if ((x1 < 0 && x2 < 0) || (x1 >= s->w && x2 >= s->w) || (y1 < 0 && y2 < 0) || (y1 >= s->h && y2 >= s->h)) return;
  Seg g = setup(x1, y1, x2, y2);
  if (g.B > WALK) {
    longline(s, g, colour);
    return;
  }
  if (g.halves) halving(&g);
  bool inside = x1 >= 0 && x1 < s->w && x2 >= 0 && x2 < s->w && y1 >= 0 && y1 < s->h && y2 >= 0 && y2 < s->h;
  ll lo = 0;
  ll hi = g.B;
  ll r = g.bias;  // step 0: offset 0, remainder bias < 2B
  ll q = g.Q0;
  if (!inside) {
    if (!clip(s, g, &lo, &hi)) return;
    q += lift(g, lo, &r);
  }
  ll major = g.xmajor ? 2 : s->pitch;
  ll across = g.xmajor ? s->pitch : 2;
  Uint8 *at = (Uint8 *)s->pixels + (g.P0 + g.dir * lo) * major + q * across;
  int step = (int)(g.dir * major);
  if (hi - lo >= SWEEP && r + 2 * g.a * (hi - lo) < 1ll << 31) {
    if (g.halves) sweep<true, false>(g, at, lo, hi, r, q, step, (int)across, (Uint16)colour);
    else if (g.xmajor) sweep<false, false>(g, at, lo, hi, r, q, step, (int)across, (Uint16)colour);
    else sweep<false, true>(g, at, lo, hi, r, q, step, (int)across, (Uint16)colour);
  } else if (g.halves) walk<true>(g, at, lo, hi, (int)r, q, step, (int)across, (Uint16)colour);
  else walk<false>(g, at, lo, hi, (int)r, q, step, (int)across, (Uint16)colour);
}
