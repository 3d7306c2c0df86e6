// The library against the reference drawing: random shapes, many of them
// hostile, drawn on both after the same random background; the two surfaces
// must agree after every shape.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "oracle.h"
#include "zeb.h"

namespace {

std::mt19937_64 rng;

// A whole number from lo to hi, both included.
int pick(long long lo, long long hi) { return (int)(lo + (long long)(rng() % (unsigned long long)(hi - lo + 1))); }

int sign() { return rng() % 2 ? 1 : -1; }

// A coordinate for a surface n pixels long: mostly on or near it, sometimes
// far away, up to 2^30 so the reference's sums stay inside int.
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

// A length, width or height: mostly about the surface's size, zero and
// negative included, sometimes long.
int size(int n) {
  switch (rng() % 10) {
    case 0: return pick(-100000, 100000);
    case 1: return pick(-3, 3);
    default: return pick(-2 * n - 20, 2 * n + 20);
  }
}

// Radii about the 16-bit wrap points and the limits of int, where the
// circle's counters wrap.
const int wraps[] = {32767, 32768, 32769, 65535, 65536, 65537, 65541, 65536 + 40, -32768, -32767,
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
const int edges[] = {0, 1, -1, 700, -700, 701, INT_MIN, INT_MAX, 65537, 65535, 65536, -65536};

// Ellipse radii: small, up to 700 (32-bit counters), up to 65536 (the wide
// counters), or beyond, where nothing is drawn.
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

// A line: ends near the surface, one end far, both far but close together
// (huge coordinates), or long lines across the surface.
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

// A random shape of op: the operations that need shapes of their own get
// them, every other one each argument by its letter (support/shape.h).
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
    else sh.a[k] = eradius(false);
  }
  return sh;
}

// count shapes of each given operation, in random order, on every surface
// size; after each the library's surface must equal the reference's, and
// a few reads of point() must give the reference's values.
void run(const std::vector<Op> &ops, int count, unsigned seed) {
  rng.seed(seed);
  for (auto [w, h] : {std::pair{1, 1}, {7, 5}, {33, 17}, {2, 9}, {320, 240}}) {
    Surf lib = surf16(w, h), ref = surf16(w, h);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        int c = (int)(rng() & 0xFFFF);
        ora::plot(lib.get(), x, y, c);
        ora::plot(ref.get(), x, y, c);
      }
    int rounds = w * h > 1000 ? count / 10 : count;
    for (int k = 0; k < rounds; k++) {
      Op op = ops[rng() % ops.size()];
      Shape sh = shape(op, w, h);
      int c = (int)(uint32_t)rng();
      lib_draw(lib.get(), sh, c);
      ora_draw(ref.get(), sh, c);
      ASSERT_TRUE(same(lib.get(), ref.get())) << str(sh) << " on " << w << "x" << h << ", shape " << k;
      for (int j = 0; j < 3; j++) {
        int x = rng() % 4 ? pick(-2, w + 1) : (int)(uint32_t)rng(), y = rng() % 4 ? pick(-2, h + 1) : (int)(uint32_t)rng();
        ASSERT_EQ(point(lib.get(), x, y), ora::point(ref.get(), x, y)) << x << "," << y << " on " << w << "x" << h;
      }
    }
  }
}

// The reference's pixels of a line too long to step through, on the steps
// whose major coordinate lies on the surface: the same offsets its line()
// would give there.
void visible_line(SDL_Surface *s, int x1, int y1, int x2, int y2, int c) {
  long long dx = (long long)x2 - x1, dy = (long long)y2 - y1;
  bool steep = std::llabs(dx) < std::llabs(dy);
  double m = ora::slope((int)dy, (int)dx);
  int p1 = steep ? y1 : x1, p2 = steep ? y2 : x2, n = steep ? s->h : s->w;
  long long q1 = steep ? x1 : y1;
  for (int p = std::max(std::min(p1, p2), 0); p <= std::min(std::max(p1, p2), n - 1); p++) {
    long long q = q1 + ora::offset(m, p - p1, steep);
    if (q < INT_MIN || q > INT_MAX) continue;
    steep ? ora::plot(s, (int)q, p, c) : ora::plot(s, p, (int)q, c);
  }
}

// Lines up to 2^31 - 1 pixels long (dx and dy still fit in int) that pass
// over the surface: aimed at a random pixel near it. Half of them have a
// slope a / b with b even, so that exact halves come up all along them.
TEST(SUITE(Diff), LongLines) {
  rng.seed(10);
  for (auto [w, h] : {std::pair{7, 5}, {33, 17}, {320, 240}}) {
    Surf lib = surf16(w, h), ref = surf16(w, h);
    for (int k = 0; k < 2000; k++) {
      bool steep = rng() % 2;
      int n = steep ? h : w, nq = steep ? w : h;
      long long e = pick(1 << 20, INT_MAX), d = pick(-(e - steep), e - steep);
      if (rng() % 2) {
        int b = 2 * pick(1, 8), a = pick(1 - b, b - 1), times = pick(1 << 16, INT_MAX / b);
        e = (long long)b * times, d = (long long)a * times;
      }
      long long p0 = pick(-2, n + 1), p1 = p0 - pick(0, e), q0 = pick(-3, nq + 2);
      long long q1 = q0 - (long long)std::llround((long double)d * (p0 - p1) / e);
      long long p2 = p1 + e, q2 = q1 + d;
      if (p1 < INT_MIN || p2 > INT_MAX || std::min(q1, q2) < INT_MIN || std::max(q1, q2) > INT_MAX) continue;
      if (rng() % 2) std::swap(p1, p2), std::swap(q1, q2);
      int x1 = (int)(steep ? q1 : p1), y1 = (int)(steep ? p1 : q1), x2 = (int)(steep ? q2 : p2), y2 = (int)(steep ? p2 : q2);
      int c = (int)(uint32_t)rng();
      line(lib.get(), x1, y1, x2, y2, c);
      visible_line(ref.get(), x1, y1, x2, y2, c);
      ASSERT_TRUE(same(lib.get(), ref.get())) << str({LINE, {x1, y1, x2, y2}}) << " on " << w << "x" << h;
    }
  }
}

TEST(SUITE(Diff), Plot) { run({PLOT}, 2000, 1); }
TEST(SUITE(Diff), Runs) { run({HLINE, VLINE}, 2000, 2); }
TEST(SUITE(Diff), Box) { run({BOX}, 2000, 3); }
TEST(SUITE(Diff), Line) { run({LINE}, 1500, 4); }
TEST(SUITE(Diff), Circle) { run({CIRCLE}, 1000, 5); }
TEST(SUITE(Diff), FillCircle) { run({FILLCIRCLE}, 1000, 6); }
TEST(SUITE(Diff), Ellipse) { run({ELLIPSE}, 1000, 7); }
TEST(SUITE(Diff), FillEllipse) { run({FILLELLIPSE}, 400, 8); }
// Every operation that draws, in the order of Op.
TEST(SUITE(Diff), Everything) {
  std::vector<Op> all;
  for (int k = 0; k < NOPS; k++)
    if (OPS[k].effect == DRAWS) all.push_back((Op)k);
  run(all, 1500, 9);
}

}  // namespace
