// Circles (16-bit counters that wrap) and ellipses (exact up to radii of
// 65536), outlines and filled forms; each filled row is drawn once, through
// the row table of internal.h.
#include "internal.h"

#include <algorithm>
#include <cstdlib>

// Cuts a value to a signed 16-bit counter.
static inline int16_t w16(unsigned v) { return (int16_t)(uint16_t)v; }

// A 16-bit surface's pixels, pitch and size in locals: a store through a
// Uint16 pointer may change SDL 1.2's 16-bit pitch field as far as the
// compiler knows, which would load the pitch again for every point.
struct Plane {
  Uint8 *pixels;
  unsigned pitch;
  unsigned w;
  unsigned h;
};

// The plane of s.
static inline Plane plane(SDL_Surface *s) {
  return {(Uint8 *)s->pixels, (unsigned)s->pitch, (unsigned)s->w, (unsigned)s->h};
}

// Row y of the plane.
static inline Uint16 *row(const Plane &p, unsigned y) { return (Uint16 *)(p.pixels + y * p.pitch); }

// True when the box cx +- X, cy +- Y reaches the surface.
static inline bool meets(SDL_Surface *s, ll cx, ll cy, ll X, ll Y) {
  return cx + X >= 0 && cx - X < s->w && cy + Y >= 0 && cy - Y < s->h;
}

// True when the box cx +- X, cy +- Y lies on the surface.
static inline bool within(SDL_Surface *s, ll cx, ll cy, ll X, ll Y) {
  return cx - X >= 0 && cx + X < s->w && cy - Y >= 0 && cy + Y < s->h;
}

// Sets the points (left, y) and (right, y) that lie on the plane, all three
// unsigned (see put32).
static inline void pair(const Plane &p, unsigned y, unsigned left, unsigned right, int c) {
  if (y < p.h) {
    Uint16 *r = row(p, y);
    if (right < p.w) r[right] = (Uint16)c;
    if (left < p.w) r[left] = (Uint16)c;
  }
}

// Sets the points (cx +- X, cy +- Y) that lie on the surface, as put() does,
// in 32-bit arithmetic (on the handheld's processor, 64-bit sums and compares
// take two to three instructions each). The sums wrap modulo 2^32, and for
// |X| and |Y| up to 65536 one off the surface never wraps onto it: a
// negative sum becomes more than 2^31 - 65536, beyond the width of any
// 16-bit surface (its 16-bit pitch holds twice that) and the height of any
// that fits in memory.
static inline void put32(const Plane &p, int cx, int cy, ll X, ll Y, int c) {
  unsigned right = (unsigned)cx + (unsigned)X;
  unsigned left = (unsigned)cx - (unsigned)X;
  unsigned below = (unsigned)cy + (unsigned)Y;
  unsigned above = (unsigned)cy - (unsigned)Y;
  pair(p, below, left, right, c);
  pair(p, above, left, right, c);
}

// The four points of a circle or ellipse step mirrored about the centre, or
// the two runs between them; near: |X| and |Y| are at most 65536 (put32);
// inside: all four lie on the surface, stored without a test.
// Forced inline: called from four loops, GCC would otherwise make it a call
// per step, half again the circle's time.
static inline __attribute__((always_inline)) void quad(SDL_Surface *s, const Plane &p, int *w, ll y0, ll n, int cx,
                                                       int cy, ll X, ll Y, int c, bool fill, bool near, bool inside) {
  if (fill) {
    mark(s, w, y0, n, cx, cy + Y, X, c);
    mark(s, w, y0, n, cx, cy - Y, X, c);
  } else if (inside) {
    Uint16 *below = row(p, (unsigned)(cy + (int)Y));
    Uint16 *above = row(p, (unsigned)(cy - (int)Y));
    below[cx + (int)X] = below[cx - (int)X] = above[cx + (int)X] = above[cx - (int)X] = (Uint16)c;
  } else if (near) {
    put32(p, cx, cy, X, Y, c);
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
  Plane pl = plane(s);
  while (u <= v) {
    quad(s, pl, w, y0, n, cx, cy, u, v, c, fill, true, inside);  // 16-bit counters
    quad(s, pl, w, y0, n, cx, cy, v, u, c, fill, true, inside);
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
  if (w16((unsigned)r - 1u) < 0 || !meets(s, cx, cy, R, R)) return;
  if (fill)
    steps<true, false>(s, cx, cy, r, R, c);
  else if (within(s, cx, cy, R, R))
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

// Up to these radii every counter of the stepping, and 2 E + CX, 2 E + CY
// and CX + CY, stay within a 32-bit int (tests/test_proofs.cpp checks every
// pair), so the stepping counts in int, which the handheld's processor adds
// and compares in one instruction where 64-bit counters take two or three.
static const ll ELL32 = 512;

// Two-region midpoint ellipse: the first region steps rows near the left and
// right ends, the second steps columns near the top and bottom.
//
// A region goes on while the slope's two terms SX and SY compare one way:
// in the first SX = B (X + 1) and SY = A Y, and SX > SY keeps
// 0 <= X <= a - 1 and 0 <= Y < b^2 / a; in the second SX = B X and
// SY = A (Y + 1), and SX < SY keeps 0 <= Y <= b - 1 and 0 <= X < a^2 / b.
// Both terms move with the counters (in the first region CX + SX = b^2 and
// CY - SY = a^2, in the second CX - SX = b^2 and CY + SY = a^2), so both
// tests are CX + CY < a^2 + b^2, with two counters fewer for the handheld's
// few registers. A region runs only for a > 0, b != 0 and b > 0, a != 0
// respectively, and not when its box misses the surface.
//
// Steps whose points all miss the surface are only counted: from yoff on
// both rows cy +- Y miss it, from xoff on both columns cx +- X. Y only
// grows in the first region and X in the second, so a region ends when its
// growing coordinate reaches its bound (the outline's second region at
// xoff; the filled forms span the columns between, so for them only rows
// count), and steps while the other coordinate is beyond its bound draw
// nothing.
//
// near: every step lies within the box of the radii, up to ELLBOX (see
// quad), always so with int counters, which the compiler then knows;
// inside: that box lies on the surface, so an outline's points are stored
// untested. fill is a template argument as for steps; T is the counters'
// type, int for radii up to ELL32, else 64-bit. Never inlined, as steps,
// with ell() inlined into the public calls instead: the stepping's register
// saves then follow the tests that skip an ellipse off the surface rather
// than come before them.
template <bool fill, typename T, bool inside>
[[gnu::noinline]] static void regions(SDL_Surface *s, int cx, int cy, int ra, int rb, int c, bool near) {
  ll a = ra;
  ll b = rb;
  bool one = a > 0 && b != 0;
  bool two = b > 0 && a != 0;
  near = near || sizeof(T) < sizeof(ll);
  // Each region's box; near, the box of the radii bounds both without the
  // divisions (which the handheld's processor makes calls).
  ll X1 = a - 1;
  ll Y1 = !one ? 0 : near ? std::abs(b) - 1 : (b * b - 1) / a;
  ll Y2 = b - 1;
  ll X2 = !two ? 0 : near ? std::abs(a) - 1 : (a * a - 1) / b;
  one = one && meets(s, cx, cy, X1, Y1);
  two = two && meets(s, cx, cy, X2, Y2);
  if (!one && !two) return;
  ll reach = one && Y1 > Y2 ? Y1 : Y2;
  ll top = cy - reach < 0 ? 0 : cy - reach;
  ll bottom = cy + reach < s->h ? cy + reach : s->h - 1;
  ll n = bottom - top + 1;
  int buf[ROWS];
  int *w = fill ? table(buf, top, bottom) : NULL;
  Plane pl = plane(s);
  // Every step's |X| and |Y| are at most 65536 (ELLMAX), which the bounds
  // are cut to, so they fit T.
  T xoff = (T)std::min(std::max((ll)s->w - cx, (ll)cx + 1), ELLMAX + 1);
  T yoff = (T)std::min(std::max((ll)s->h - cy, (ll)cy + 1), ELLMAX + 1);
  // The first region's counters, from (a - 1, 0).
  T A = (T)(2 * a * a);
  T B = (T)(2 * b * b);
  T X = (T)(a - 1);
  T Y = 0;
  T CX = (T)(b * b * (1 - 2 * a));
  T CY = (T)(a * a);
  T E = 0;
  T K = (T)(a * a + b * b);
  auto down = [&] {
    Y++, E += CY, CY += A;
    if (2 * E + CX > 0) X--, E += CX, CX += B;
  };
  while (!fill && !inside && one && CX + CY < K && X >= xoff && Y < yoff) down();
  while (one && CX + CY < K && (inside || Y < yoff)) {
    quad(s, pl, w, top, n, cx, cy, X, Y, c, fill, near, inside);
    down();
  }
  X = 0, Y = (T)(b - 1), CX = (T)(b * b), CY = (T)(a * a * (1 - 2 * b)), E = 0;
  auto across = [&] {
    X++, E += CX, CX += B;
    if (2 * E + CY > 0) Y--, E += CY, CY += A;
  };
  while (!inside && two && CX + CY < K && Y >= yoff && (fill || X < xoff)) across();
  while (two && CX + CY < K && (inside || fill || X < xoff)) {
    quad(s, pl, w, top, n, cx, cy, X, Y, c, fill, near, inside);
    across();
  }
  rows(s, w, top, n, cx, c);
}

// The ellipse for radii it draws, unless the box of the radii misses the
// surface.
static inline __attribute__((always_inline)) void ell(SDL_Surface *s, int cx, int cy, int a, int b, int c, bool fill) {
  if (!ok16(s) || a > ELLMAX || a < -ELLMAX || b > ELLMAX || b < -ELLMAX) return;
  ll ua = a < 0 ? -(ll)a : a;
  ll ub = b < 0 ? -(ll)b : b;
  bool boxed = ua <= ELLBOX && ub <= ELLBOX;  // every step within the box of the radii
  if (boxed && !meets(s, cx, cy, ua - 1, ub - 1)) return;
  bool narrow = ua <= ELL32 && ub <= ELL32;
  bool inside = boxed && within(s, cx, cy, ua - 1, ub - 1);
  if (fill && narrow)
    regions<true, int, false>(s, cx, cy, a, b, c, boxed);
  else if (fill)
    regions<true, ll, false>(s, cx, cy, a, b, c, boxed);
  else if (narrow && inside)
    regions<false, int, true>(s, cx, cy, a, b, c, boxed);
  else if (narrow)
    regions<false, int, false>(s, cx, cy, a, b, c, boxed);
  else
    regions<false, ll, false>(s, cx, cy, a, b, c, boxed);
}

void zeb_ellipse(SDL_Surface *s, int cx, int cy, int a, int b, int colour) { ell(s, cx, cy, a, b, colour, false); }

void zeb_fillellipse(SDL_Surface *s, int cx, int cy, int a, int b, int colour) { ell(s, cx, cy, a, b, colour, true); }
