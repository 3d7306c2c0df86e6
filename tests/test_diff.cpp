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
#include "support/random.h"
#include "zeb.h"

namespace {

using namespace rnd;

// The same random pixels on two w x h surfaces of 16 bits.
void noise(SDL_Surface *lib, SDL_Surface *ref) {
  for (int y = 0; y < lib->h; y++)
    for (int x = 0; x < lib->w; x++) {
      int c = (int)(rng() & 0xFFFF);
      ora::plot(lib, x, y, c);
      ora::plot(ref, x, y, c);
    }
}

// count shapes of each given operation, in random order, on every surface
// size; after each the library's surface must equal the reference's, and
// a few reads of point() must give the reference's values.
void run(const std::vector<Op> &ops, int count, unsigned seed) {
  rng.seed(seed);
  for (auto [w, h] : {std::pair{1, 1}, {7, 5}, {33, 17}, {2, 9}, {320, 240}}) {
    Surf lib = surf16(w, h), ref = surf16(w, h);
    noise(lib.get(), ref.get());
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

// A w x h source of random pixels, about a quarter of them black: 16-bit,
// or 8-bit with a random palette as a label's, its black the key when
// keyed; the reference reads plain twins of the sources.
Surf source(int w, int h, int bytes, bool keyed) {
  Surf s(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8 * bytes, 0, 0, 0, 0));
  if (!s) abort();
  if (bytes == 1) {
    SDL_Color c[256];
    for (SDL_Color &e : c) e = {(Uint8)rng(), (Uint8)rng(), (Uint8)rng(), 0};
    SDL_SetColors(s.get(), c, 0, 256);
  }
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      Uint8 *p = (Uint8 *)s->pixels + y * s->pitch;
      int v = rng() % 4 ? (int)(rng() & 0xFFFF) : 0;
      if (bytes == 1) p[x] = (Uint8)v;
      else ((Uint16 *)p)[x] = (Uint16)v;
    }
  if (keyed) SDL_SetColorKey(s.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, 0);
  return s;
}

// The blits, flipped or not, from sources of each kind (16-bit or 8-bit,
// keyed or plain) onto surfaces of every size, half the time with a
// clipping rectangle of their own: the library's against the reference's
// pixel by pixel, source rectangles about the source's size. A keyed source
// stays a source (the classic SDL keeps it run-length encoded after its
// first blit), so the reference reads its twin, made from the same seed.
TEST(SUITE(Diff), Blits) {
  const Op ops[] = {PASTE, BLT, PASTE_FLIP, BLT_FLIP};
  unsigned seed = 11;
  for (auto [w, h] : {std::pair{1, 1}, {7, 5}, {33, 17}, {2, 9}, {64, 48}}) {
    Surf lib = surf16(w, h), ref = surf16(w, h);
    noise(lib.get(), ref.get());
    for (int kind = 0; kind < 4; kind++) {
      int bytes = kind < 2 ? 2 : 1;
      bool keyed = kind % 2;
      rng.seed(++seed);
      int sw = pick(1, 40), sh = pick(1, 30);
      Surf src = source(sw, sh, bytes, keyed);
      rng.seed(seed);
      pick(1, 40), pick(1, 30);
      Surf twin = source(sw, sh, bytes, false);
      for (int k = 0; k < 600; k++) {
        SDL_Rect clip = {(Sint16)pick(-2, w), (Sint16)pick(-2, h), (Uint16)pick(0, w + 2), (Uint16)pick(0, h + 2)};
        SDL_SetClipRect(lib.get(), rng() % 2 ? &clip : NULL);
        ref->clip_rect = lib->clip_rect;
        Shape s = shape(ops[rng() % 4], w, h);
        if (s.op == BLT || s.op == BLT_FLIP) s.a[2] = coord(sw), s.a[3] = coord(sh), s.a[4] = size(sw), s.a[5] = size(sh);
        lib_draw(lib.get(), s, 0, src.get());
        ora_blit(ref.get(), s, twin.get(), keyed);
        ASSERT_TRUE(same(lib.get(), ref.get()))
            << str(s) << " from a " << sw << "x" << sh << (bytes == 1 ? " 8-bit" : " 16-bit") << (keyed ? " keyed" : "")
            << " source onto " << w << "x" << h << " clipped to " << lib->clip_rect.x << "," << lib->clip_rect.y << " "
            << lib->clip_rect.w << "x" << lib->clip_rect.h << ", blit " << k;
      }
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
