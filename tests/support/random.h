// Random drawing calls, many of them hostile, for the differential tests of
// the desktop and the handheld (test_diff.cpp) and the web's pixel sets
// (tests/web/pixels.cpp): one generator, seeded by the caller, and the same
// calls from the same seed on every target.
#ifndef SUPPORT_RANDOM_H
#define SUPPORT_RANDOM_H

#include <random>

#include "shape.h"

namespace rnd {

extern std::mt19937_64 rng;

// A whole number from lo to hi, both included.
int pick(long long lo, long long hi);
// 1 or -1.
int sign();
// A coordinate for a surface n pixels long: mostly on or near it, sometimes
// far away, up to 2^30 so the reference's sums stay inside int.
int coord(int n);
// A length, width or height: mostly about the surface's size, zero and
// negative included, sometimes long.
int size(int n);
// A circle's radius: about the surface's size, or about the 16-bit wrap
// points and the limits of int, where the circle's counters wrap.
int radius(int n);
// Whether the reference can fill a circle of radius r in reasonable time.
bool cheap_fill(int r);
// An ellipse's radius: small, up to 700 (32-bit counters), up to 65536 (the
// wide counters), or beyond, where nothing is drawn.
int eradius(bool fill);
// A corner for n pixels across a destination whose clipping rectangle runs
// from a to b (excluded), drawn from g (any generator: a test may keep its
// own): mostly within 2 of a place where the pixels begin or end at an
// edge, else anywhere from -n - 2 to b + 2, and now and then one where 16
// bits wrap.
template <class G> int spot(G &g, int n, int a, int b) {
  static const int far[] = {32767, -32768, 65536 + 3, -65536 - 7, 98304};
  int edge[] = {a - n, a, b - n, b};
  int d = (int)(g() % 5) - 2;
  switch (g() % 16) {
  case 0: return far[g() % 5] + d;
  case 1:
  case 2:
  case 3:
  case 4:
  case 5: return -n - 2 + (int)(g() % (unsigned)(b + n + 5));
  default: return edge[g() % 4] + d;
  }
}
// A line: ends near the surface, one end far, both far but close together
// (huge coordinates), or long lines across the surface.
Shape aline(int w, int h);
// A random shape of op for a w x h surface: the operations that need
// shapes of their own get them, every other one each argument by its letter
// (support/shape.h).
Shape shape(Op op, int w, int h);

}  // namespace rnd

#endif
