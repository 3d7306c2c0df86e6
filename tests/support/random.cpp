// Random drawing calls: the generator and the shapes (see random.h).
#include "random.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>

namespace rnd {

std::mt19937_64 rng;

int pick(long long lo, long long hi) { return (int)(lo + (long long)(rng() % (unsigned long long)(hi - lo + 1))); }

int sign() { return rng() % 2 ? 1 : -1; }

int coord(int n) {
  switch (rng() % 20) {
    case 0: return sign() * pick(1000, 1000000);
    case 1: return sign() * pick(1000000, 1 << 30);
    case 2: return n - 1 + pick(-n, 2);
    case 3:
    case 4:
    case 5: return pick(-3 * n - 40, 3 * n + 40);
    default: return pick(-8, n + 8);
  }
}

int size(int n) {
  switch (rng() % 10) {
    case 0: return pick(-100000, 100000);
    case 1: return pick(-3, 3);
    default: return pick(-2 * n - 20, 2 * n + 20);
  }
}

// Radii about the 16-bit wrap points and the limits of int, where the
// circle's counters wrap.
static const int wraps[] = {32767, 32768, 32769, 65535, 65536, 65537, 65541, 65536 + 40, -32768, -32767,
                     -65531, 8194, 8195, 16384, 98309, INT_MAX, INT_MIN, INT_MAX - 65530};

int radius(int n) {
  switch (rng() % 10) {
    case 0:
    case 1: return wraps[rng() % std::size(wraps)];
    case 2: return (int)(uint32_t)rng();
    case 3: return pick(1000, 33000);
    default: return pick(-5, n + 40);
  }
}

// The reference's filled circle costs one plot per pixel of every run, and
// the wrapped radii whose low 16 bits read 1501 or more (32767, 32768, ...)
// would take billions; those are left to the outline and the robustness test.
bool cheap_fill(int r) { return (int16_t)r != INT16_MIN && (int16_t)r <= 1500; }

// The last three are too wide for the reference's filled form.
static const int edges[] = {0, 1, -1, 700, -700, 701, INT_MIN, INT_MAX, 65537, 65535, 65536, -65536};

int eradius(bool fill) {
  switch (rng() % 20) {
    case 0: return edges[rng() % (std::size(edges) - (fill ? 3 : 0))];
    case 1: return fill ? sign() * pick(701, 1500) : sign() * pick(701, 65536);
    case 2: return sign() * pick(65537, INT_MAX);
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: return pick(-700, 700);
    default: return pick(-5, 40);
  }
}

Shape aline(int w, int h) {
  switch (rng() % 10) {
    case 0: {
      int x = sign() * pick(0, (1 << 30) - 20000), y = sign() * pick(0, (1 << 30) - 20000);
      return {LINE, {x, y, x + pick(-20000, 20000), y + pick(-20000, 20000)}};
    }
    case 1: return {LINE, {pick(-4, w + 4), pick(-4, h + 4), pick(-20000, 20000), pick(-20000, 20000)}};
    case 2: {
      int k = 1 << pick(8, 15);
      return {LINE, {pick(-k, -1), pick(-k, k), pick(w, w + k), pick(-k, k)}};
    }
    case 3: {
      int k = 1 << pick(8, 15);
      return {LINE, {pick(-k, k), pick(-k, -1), pick(-k, k), pick(h, h + k)}};
    }
    default: {
      // The reference steps through every pixel: keep it to 2^16 steps.
      Shape sh;
      do sh = {LINE, {coord(w), coord(h), coord(w), coord(h)}};
      while (std::max(std::abs((long long)sh.a[2] - sh.a[0]), std::abs((long long)sh.a[3] - sh.a[1])) > 1 << 16);
      return sh;
    }
  }
}

Shape shape(Op op, int w, int h) {
  int n = std::max(w, h);
  switch (op) {
    case PLOT: return {PLOT, {rng() % 8 ? coord(w) : INT_MIN, rng() % 8 ? coord(h) : INT_MAX}};
    case HLINE:
      if (rng() % 8 == 0) return {HLINE, {-pick(1, 50000), pick(-2, h + 1), pick(1, 100000)}};
      return {HLINE, {coord(w), coord(h), size(w)}};
    case VLINE:
      if (rng() % 8 == 0) return {VLINE, {pick(-2, w + 1), -pick(1, 50000), pick(1, 100000)}};
      return {VLINE, {coord(w), coord(h), size(h)}};
    case LINE: return aline(w, h);
    case FILLCIRCLE: {
      int r;
      do r = radius(n);
      while (!cheap_fill(r));
      return {FILLCIRCLE, {coord(w), coord(h), r}};
    }
    case ELLIPSE:
    case FILLELLIPSE: return {op, {coord(w), coord(h), eradius(op == FILLELLIPSE), eradius(op == FILLELLIPSE)}};
    default: break;
  }
  Shape sh = {op, {}};
  for (int k = 0; k < nargs(op); k++) {
    char c = OPS[op].args[k];
    if (c == 'x' || c == 'u') sh.a[k] = coord(w);
    else if (c == 'y' || c == 'v') sh.a[k] = coord(h);
    else if (c == 'w') sh.a[k] = size(w);
    else if (c == 'h') sh.a[k] = size(h);
    else if (c == 'n') sh.a[k] = size(n);
    else if (c == 'r') sh.a[k] = radius(n);
    else if (c == 'f') sh.a[k] = rng() % 8 ? pick(0, 3) : (int)(uint32_t)rng();
    else sh.a[k] = eradius(false);
  }
  return sh;
}

}  // namespace rnd
