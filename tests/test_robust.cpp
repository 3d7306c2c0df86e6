// Every drawing operation with arguments from the whole int range, on small
// surfaces whose pixels sit inside a larger buffer: guard words before and
// after the pixels and in each row's padding must survive every call (the
// sanitizer build also watches for overflow and stray reads).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "oracle.h"
#include "zeb.h"

namespace {

const Uint16 GUARD = 0xA55A;
const int EDGE = 64;  // guard words before and after the pixels
const int PAD = 3;    // guard words after each row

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

struct Guarded {
  std::vector<Uint16> buf;
  SDL_Surface *s;
  int pitch;  // in words
};

Guarded guarded(int w, int h) {
  Guarded g;
  g.pitch = w + PAD;
  g.buf.assign(2 * EDGE + h * g.pitch, GUARD);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) g.buf[EDGE + y * g.pitch + x] = 0;
  g.s = SDL_CreateRGBSurfaceFrom(g.buf.data() + EDGE, w, h, 16, 2 * g.pitch, 0xF800, 0x07E0, 0x001F, 0);
  return g;
}

// The number of guard words that changed.
int broken(const Guarded &g) {
  int n = 0;
  for (size_t k = 0; k < g.buf.size(); k++) {
    long long at = (long long)k - EDGE;
    bool pixel = at >= 0 && at < (long long)g.s->h * g.pitch && at % g.pitch < g.s->w;
    n += !pixel && g.buf[k] != GUARD;
  }
  return n;
}

void hammer(Op op, int count, unsigned seed) {
  rng.seed(seed);
  for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {7, 5}, {16, 9}, {33, 17}}) {
    Guarded g = guarded(w, h);
    ASSERT_TRUE(g.s);
    for (int k = 0; k < count; k++) {
      Shape sh{op, {any(), any(), any(), any(), any()}};
      lib_draw(g.s, sh, (int)(uint32_t)rng());
      int v = point(g.s, any(), any());
      ASSERT_TRUE(v >= 0 && v <= 65535) << v;
      ASSERT_EQ(broken(g), 0) << str(sh) << " on " << w << "x" << h;
    }
    SDL_FreeSurface(g.s);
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

}  // namespace
