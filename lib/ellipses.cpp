// Circles (16-bit counters that wrap) and ellipses (exact up to radii of
// 65536), outlines and filled forms; each filled row is drawn once, through
// the row table of internal.h.
#include "internal.h"

// Cuts a value to a signed 16-bit counter.
static inline int16_t w16(unsigned v) { return (int16_t)(uint16_t)v; }

// Sets (cx + X, cy + Y) when it lies on the surface, as put() does, in
// 32-bit arithmetic (on the handheld's processor, 64-bit sums and compares
// take two to three instructions each). The sums wrap modulo 2^32, and for
// |X| and |Y| up to 65536 one off the surface never wraps onto it: a
// negative sum becomes more than 2^31 - 65536, beyond the width of any
// 16-bit surface (its 16-bit pitch holds twice that) and the height of any
// that fits in memory.
static inline void put32(SDL_Surface *s, int cx, int cy, ll X, ll Y, int c) {
  unsigned x = (unsigned)cx + (unsigned)X;
  unsigned y = (unsigned)cy + (unsigned)Y;
  if (x < (unsigned)s->w && y < (unsigned)s->h) row(s, y)[x] = (Uint16)c;
}

// The four points of a circle or ellipse step mirrored about the centre, or
// the two runs between them; near: |X| and |Y| are at most 65536 (put32);
// inside: all four lie on the surface, stored without a test.
// Forced inline: called from four loops, GCC would otherwise make it a call
// per step, half again the circle's time.
static inline __attribute__((always_inline)) void quad(SDL_Surface *s, int *w, ll y0, ll n, int cx, int cy, ll X,
                                                       ll Y, int c, bool fill, bool near, bool inside) {
  if (fill) {
    mark(s, w, y0, n, cx, cy + Y, X, c);
    mark(s, w, y0, n, cx, cy - Y, X, c);
  } else if (inside) {
    Uint16 *below = row(s, cy + (int)Y);
    Uint16 *above = row(s, cy - (int)Y);
    below[cx + (int)X] = below[cx - (int)X] = above[cx + (int)X] = above[cx - (int)X] = (Uint16)c;
  } else if (near) {
    put32(s, cx, cy, X, Y, c);
    put32(s, cx, cy, X, -Y, c);
    put32(s, cx, cy, -X, Y, c);
    put32(s, cx, cy, -X, -Y, c);
  } else {
    put(s, cx + X, cy + Y, c);
    put(s, cx + X, cy - Y, c);
    put(s, cx - X, cy + Y, c);
    put(s, cx - X, cy - Y, c);
  }
}

// Bresenham's circle with 16-bit counters that wrap; v runs one below the
// textbook y, so the extreme pixels lie at r - 1. Filled, each step notes the
// four runs between its mirrored points instead of the eight points.
//
// No pixel lies more than R from the centre on either axis: the counters
// stay within 32768 in size, and for a radius of 1 to 32767 (modulo 65536)
// 0 <= u <= v <= r - 1 at every step (u + 1 and v - 1 cannot wrap while
// 0 <= u <= v < 32767). So a circle whose square misses the surface is
// skipped, by circ() before the stepping's frame with its row table is set
// up; the stepping is never inlined into circ(), where the web's compiler
// set that frame up (the table on the stack in memory, every counter in a
// register of its own) at each call, a shape off the surface included. The
// outline and the filled form are separate functions (fill is a
// template argument): the outline's loop then keeps its values in registers
// where the row table's frame would push them onto the stack. An outline
// whose square lies on the surface (inside) stores its points untested.
template <bool fill, bool inside>
[[gnu::noinline]] static void steps(SDL_Surface *s, int cx, int cy, int r, ll R, int c) {
  unsigned ur = (unsigned)r;
  int16_t u = 0;
  int16_t v = w16(ur - 1u);
  int16_t d = w16(3u - 2u * ur);
  int16_t p = w16(10u - 4u * ur);
  int16_t q = 6;
  int buf[ROWS];
  int *w = NULL;
  ll y0 = (ll)cy - R < 0 ? 0 : (ll)cy - R;
  ll y1 = (ll)cy + R < s->h ? (ll)cy + R : s->h - 1;
  ll n = y1 - y0 + 1;
  if (fill) w = table(buf, y0, y1);
  while (u <= v) {
    quad(s, w, y0, n, cx, cy, u, v, c, fill, true, inside);  // 16-bit counters
    quad(s, w, y0, n, cx, cy, v, u, c, fill, true, inside);
    if (d >= 0) {
      d = w16(d + p);
      p = w16(p + 8);
      v = w16(v - 1);
    } else {
      d = w16(d + q);
      p = w16(p + 4);
    }
    q = w16(q + 4);
    u = w16(u + 1);
  }
  rows(s, w, y0, n, cx, c);
}

// The circle when its square reaches the surface.
static inline void circ(SDL_Surface *s, int cx, int cy, int r, int c, bool fill) {
  if (!ok16(s)) return;
  unsigned r16 = (unsigned)r & 0xFFFF;
  ll R = r16 >= 1 && r16 <= 32767 ? r16 - 1 : 32768;
  if (w16((unsigned)r - 1u) < 0 || (ll)cx + R < 0 || (ll)cx - R >= s->w || (ll)cy + R < 0 || (ll)cy - R >= s->h) return;
  if (fill)
    steps<true, false>(s, cx, cy, r, R, c);
  else if ((ll)cx - R >= 0 && (ll)cx + R < s->w && (ll)cy - R >= 0 && (ll)cy + R < s->h)
    steps<false, true>(s, cx, cy, r, R, c);
  else
    steps<false, false>(s, cx, cy, r, R, c);
}

void zeb_circle(SDL_Surface *s, int cx, int cy, int r, int colour) { circ(s, cx, cy, r, colour, false); }

void zeb_fillcircle(SDL_Surface *s, int cx, int cy, int r, int colour) { circ(s, cx, cy, r, colour, true); }

// Radii up to this magnitude are drawn exactly; 64-bit counters hold every
// intermediate value there (the 32-bit ones of the classic form hold up to
// 700). Larger radii draw nothing.
static const ll ELLMAX = 65536;

// Up to these radii no step leaves the box of the radii (|X| <= |a| - 1,
// |Y| <= |b| - 1, tests/test_proofs.cpp checks every pair), so an ellipse
// whose box misses the surface is skipped before any division; the regions'
// own bounds below hold for every radius.
static const ll ELLBOX = 1024;

// Up to these radii every counter of the stepping, and 2 E + CX and
// 2 E + CY, stay within a 32-bit int (tests/test_proofs.cpp checks every
// pair), so the stepping counts in int, which the handheld's processor adds
// and compares in one instruction where 64-bit counters take two or three.
static const ll ELL32 = 512;

// True when the box cx +- X, cy +- Y reaches the surface.
static inline bool meets(SDL_Surface *s, ll cx, ll cy, ll X, ll Y) {
  return cx + X >= 0 && cx - X < s->w && cy + Y >= 0 && cy - Y < s->h;
}

// Two-region midpoint ellipse: the first region steps rows near the left and
// right ends, the second steps columns near the top and bottom.
//
// In the first region SX = B (X + 1) and SY = A Y, so SX > SY keeps
// 0 <= X <= a - 1 and 0 <= Y < b^2 / a; in the second SX = B X and
// SY = A (Y + 1), so 0 <= Y <= b - 1 and 0 <= X < a^2 / b. A region whose
// box misses the surface is skipped (it runs only for a > 0, b != 0 and
// b > 0, a != 0 respectively); never inlined, as steps. near: every step lies within the box of the
// radii, up to ELLBOX (see quad). fill is a template argument as for steps;
// T is the counters' type, int for radii up to ELL32, else 64-bit.
template <bool fill, typename T>
[[gnu::noinline]] static void regions(SDL_Surface *s, int cx, int cy, int ra, int rb, int c, bool near) {
  ll a = ra;
  ll b = rb;
  bool one = a > 0 && b != 0;
  bool two = b > 0 && a != 0;
  ll X1 = a - 1;
  ll Y1 = one ? (b * b - 1) / a : 0;
  ll Y2 = b - 1;
  ll X2 = two ? (a * a - 1) / b : 0;
  one = one && meets(s, cx, cy, X1, Y1);
  two = two && meets(s, cx, cy, X2, Y2);
  if (!one && !two) return;
  ll reach = one && Y1 > Y2 ? Y1 : Y2;
  ll top = cy - reach < 0 ? 0 : cy - reach;
  ll bottom = cy + reach < s->h ? cy + reach : s->h - 1;
  ll n = bottom - top + 1;
  int buf[ROWS];
  int *w = fill ? table(buf, top, bottom) : NULL;
  // The first region's counters, from (a - 1, 0).
  T A = (T)(2 * a * a);
  T B = (T)(2 * b * b);
  T X = (T)(a - 1);
  T Y = 0;
  T CX = (T)(b * b * (1 - 2 * a));
  T CY = (T)(a * a);
  T E = 0;
  T SX = (T)(B * a);
  T SY = 0;
  while (one && SX > SY) {
    quad(s, w, top, n, cx, cy, X, Y, c, fill, near, false);
    Y++, SY += A, E += CY, CY += A;
    if (2 * E + CX > 0) X--, SX -= B, E += CX, CX += B;
  }
  X = 0, Y = (T)(b - 1), CX = (T)(b * b), CY = (T)(a * a * (1 - 2 * b)), E = 0, SX = 0, SY = (T)(A * b);
  while (two && SX < SY) {
    quad(s, w, top, n, cx, cy, X, Y, c, fill, near, false);
    X++, SX += B, E += CX, CX += B;
    if (2 * E + CY > 0) Y--, SY -= A, E += CY, CY += A;
  }
  rows(s, w, top, n, cx, c);
}

// The ellipse for radii it draws, unless the box of the radii misses the
// surface.
static inline void ell(SDL_Surface *s, int cx, int cy, int a, int b, int c, bool fill) {
  if (!ok16(s) || a > ELLMAX || a < -ELLMAX || b > ELLMAX || b < -ELLMAX) return;
  ll ua = a < 0 ? -(ll)a : a;
  ll ub = b < 0 ? -(ll)b : b;
  bool boxed = ua <= ELLBOX && ub <= ELLBOX;  // every step within the box of the radii
  if (boxed && !meets(s, cx, cy, ua - 1, ub - 1)) return;
  bool narrow = ua <= ELL32 && ub <= ELL32;
  if (fill && narrow)
    regions<true, int>(s, cx, cy, a, b, c, boxed);
  else if (fill)
    regions<true, ll>(s, cx, cy, a, b, c, boxed);
  else if (narrow)
    regions<false, int>(s, cx, cy, a, b, c, boxed);
  else
    regions<false, ll>(s, cx, cy, a, b, c, boxed);
}

void zeb_ellipse(SDL_Surface *s, int cx, int cy, int a, int b, int colour) { ell(s, cx, cy, a, b, colour, false); }

void zeb_fillellipse(SDL_Surface *s, int cx, int cy, int a, int b, int colour) { ell(s, cx, cy, a, b, colour, true); }
