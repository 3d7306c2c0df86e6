// Every drawing operation with arguments from the whole int range, on small
// surfaces whose pixels sit inside a larger buffer: guard bytes before and
// after the pixels and in each row's padding must survive every call (the
// sanitizer build also watches for overflow and stray reads).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

#include "oracle.h"
#include "support/guarded.h"
#include "zeb.h"

namespace {

const int PAD = 6;  // guard bytes after each row

std::mt19937_64 rng;

// Values that break sums and products of int, the 16-bit wrap points, and
// small ones about the surface.
const int hostile[] = {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1, 0, 1, -1, 2, -2, 32767, 32768, -32768,
                       65535, 65536, 65537, -65535, -65536, -65537, 65541, 700, 701, 1 << 30, -(1 << 30)};

int any() {
  switch (rng() % 6) {
    case 0:
    case 1: return hostile[rng() % std::size(hostile)];
    case 2: return (int)(uint32_t)rng();
    case 3: return (rng() % 2 ? 65536 : -65536) + (int)(rng() % 41) - 20;
    default: return (int)(rng() % 81) - 40;
  }
}

void hammer(Op op, int count, unsigned seed) {
  rng.seed(seed);
  for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {7, 5}, {16, 9}, {33, 17}}) {
    Guarded g = guarded(w, h, 2, 2 * w + PAD);
    ASSERT_TRUE(g.s);
    for (int k = 0; k < count; k++) {
      Shape sh{op, {}};
      for (int &a : sh.a) a = any();
      lib_draw(g.s, sh, (int)(uint32_t)rng());
      int v = point(g.s, any(), any());
      ASSERT_TRUE(v >= 0 && v <= 65535) << v;
      ASSERT_EQ(broken(g), "") << str(sh) << " on " << w << "x" << h;
    }
    drop(g);
  }
}

TEST(SUITE(Robust), Plot) { hammer(PLOT, 2000, 11); }
TEST(SUITE(Robust), Hline) { hammer(HLINE, 2000, 12); }
TEST(SUITE(Robust), Vline) { hammer(VLINE, 2000, 13); }
TEST(SUITE(Robust), Line) { hammer(LINE, 2000, 14); }
TEST(SUITE(Robust), Box) { hammer(BOX, 2000, 15); }
TEST(SUITE(Robust), Circle) { hammer(CIRCLE, 1500, 16); }
TEST(SUITE(Robust), FillCircle) { hammer(FILLCIRCLE, 1500, 17); }
TEST(SUITE(Robust), Ellipse) { hammer(ELLIPSE, 1000, 18); }
TEST(SUITE(Robust), FillEllipse) { hammer(FILLELLIPSE, 1000, 19); }
// Every drawing operation of the vocabulary, a new one included before it
// has a test of its own here.
TEST(SUITE(Robust), EveryDrawingOperation) {
  for (int op = 0; op < NOPS; op++) {
    SCOPED_TRACE(OPS[op].name);
    if (OPS[op].effect == DRAWS) hammer((Op)op, 200, 20 + (unsigned)op);
  }
}

}  // namespace
