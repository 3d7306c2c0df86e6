// Exact pixel sets of the drawing operations, on both targets; where the
// targets differ the expected set is chosen by ZEB_HANDHELD.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "oracle.h"
#include "zeb.h"

namespace {

const int C = 0xFFDF;

// The pixels one shape sets on a fresh w x h surface.
Pixels drawn(const Shape &sh, int w = 24, int h = 24) {
  Surf s = surf16(w, h);
  lib_draw(s.get(), sh, C);
  return lit(s.get());
}

struct Case {
  Shape sh;
  Pixels want;
};

void check(const std::vector<Case> &cases) {
  for (const Case &k : cases) EXPECT_EQ(drawn(k.sh), k.want) << str(k.sh);
}

Pixels none;

TEST(SUITE(Plot), SetsOnlyPixelsOnTheSurface) {
  EXPECT_EQ(drawn({PLOT, {319, 239}}, 320, 240), (Pixels{{319, 239}}));
  EXPECT_EQ(drawn({PLOT, {0, 0}}, 320, 240), (Pixels{{0, 0}}));
  for (auto [x, y] : {std::pair{320, 0}, {0, 240}, {-1, 0}, {0, -1}, {INT_MIN, 0}, {0, INT_MAX}, {INT_MAX, INT_MIN}})
    EXPECT_EQ(drawn({PLOT, {x, y}}, 320, 240), none) << x << "," << y;
}

TEST(SUITE(Plot), StoresTheLowSixteenBits) {
  Surf s = surf16(4, 4);
  plot(s.get(), 1, 1, 0x12345);
  plot(s.get(), 2, 1, -1);
  EXPECT_EQ(point(s.get(), 1, 1), 0x2345);
  EXPECT_EQ(point(s.get(), 2, 1), 65535);
}

TEST(SUITE(Point), ReadsZeroExtendedAndZeroOutside) {
  Surf s = surf16(320, 240, 0x1111);
  plot(s.get(), 7, 9, 0xFFDF);
  plot(s.get(), 8, 9, 0);
  EXPECT_EQ(point(s.get(), 7, 9), 65503);
  EXPECT_EQ(point(s.get(), 8, 9), 0);
  EXPECT_EQ(point(s.get(), 319, 239), 0x1111);
  for (auto [x, y] : {std::pair{320, 0}, {0, 240}, {-1, 0}, {0, -1}, {INT_MIN, INT_MIN}, {INT_MAX, 5}})
    EXPECT_EQ(point(s.get(), x, y), 0) << x << "," << y;
}

TEST(SUITE(Runs), CoverLengthPixelsFromTheStart) {
  check({
      {{HLINE, {5, 7, 3}}, {{5, 7}, {6, 7}, {7, 7}}},
      {{HLINE, {5, 7, 0}}, none},
      {{HLINE, {5, 7, -4}}, none},
      {{HLINE, {-2, 3, 5}}, rect(0, 2, 3, 3)},
      {{HLINE, {22, 3, 5}}, rect(22, 23, 3, 3)},
      {{HLINE, {0, 24, 5}}, none},
      {{VLINE, {7, 5, 3}}, {{7, 5}, {7, 6}, {7, 7}}},
      {{VLINE, {7, 5, 0}}, none},
      {{VLINE, {7, 5, -4}}, none},
      {{VLINE, {3, -2, 5}}, rect(3, 3, 0, 2)},
      {{VLINE, {3, 22, 5}}, rect(3, 3, 22, 23)},
      {{VLINE, {-1, 0, 5}}, none},
  });
  EXPECT_EQ(drawn({HLINE, {318, 100, 5}}, 320, 240), (Pixels{{318, 100}, {319, 100}}));
}

TEST(SUITE(Box), OutlineFromCornerToCornerBothIncluded) {
  check({
      {{BOX, {10, 10, 0, 0}}, {{10, 10}}},
      {{BOX, {0, 0, 3, 2}}, rect(0, 3, 0, 0) | rect(0, 3, 2, 2) | rect(0, 0, 0, 2) | rect(3, 3, 0, 2)},
      {{BOX, {10, 10, 2, 1}}, rect(10, 12, 10, 11)},
      {{BOX, {10, 10, -2, 1}}, {{10, 10}, {10, 11}, {8, 10}, {8, 11}}},
      {{BOX, {10, 10, 2, -1}}, rect(10, 12, 9, 10)},
      {{BOX, {10, 10, -2, -1}}, none},
      {{BOX, {2, 3, 5, 4}}, rect(2, 7, 3, 3) | rect(2, 7, 7, 7) | rect(2, 2, 3, 7) | rect(7, 7, 3, 7)},
  });
}

TEST(SUITE(Line), Examples) {
  Pixels lean{{0, 10}, {1, 10}, {2, 9}, {3, 9}, {4, 8}, {5, 8}, {6, 7}, {7, 7}, {8, 6}, {9, 6}, {10, 5}};
  check({
      {{LINE, {5, 5, 5, 5}}, {{5, 5}}},
      {{LINE, {0, 0, 4, 0}}, rect(0, 4, 0, 0)},
      {{LINE, {4, 0, 0, 0}}, rect(0, 4, 0, 0)},
      {{LINE, {0, 0, 0, 3}}, rect(0, 0, 0, 3)},
      {{LINE, {0, 3, 0, 0}}, rect(0, 0, 0, 3)},
      {{LINE, {0, 0, 3, 3}}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {{LINE, {3, 0, 0, 3}}, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {{LINE, {0, 3, 3, 0}}, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
      {{LINE, {0, 10, 10, 5}}, lean},
      {{LINE, {10, 5, 0, 10}}, lean},
      {{LINE, {2, 1, 0, 0}}, {{2, 1}, {1, 1}, {0, 0}}},
      {{LINE, {0, 0, 2, 1}}, {{0, 0}, {1, 1}, {2, 1}}},
      {{LINE, {10, 10, 11, 8}}, {{10, 10}, {11, 9}, {11, 8}}},
      {{LINE, {10, 10, 8, 9}}, {{10, 10}, {9, 10}, {8, 9}}},
      {{LINE, {6, 1, 0, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
  });
}

// The targets part at exact halves: the desktop's extended sum lies just
// below the whole number, the handheld's double product lands on the half.
TEST(SUITE(Line), ExactHalvesFollowTheTarget) {
  Pixels steep{{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 6}, {2, 7}, {2, 8}, {3, 9}, {3, 10}};
#ifdef ZEB_HANDHELD
  Pixels flat{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}};
  steep.insert({2, 5});
#else
  Pixels flat{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}};
  steep.insert({1, 5});
#endif
  check({{{LINE, {0, 0, 6, 1}}, flat}, {{LINE, {0, 0, 3, 10}}, steep}});
}

// 1/2731 formed in extended and then rounded is one unit in the last place
// away from the direct double quotient; no position of such a line is an
// exact half, so its pixels agree on both targets all the same.
TEST(SUITE(Line), SlopeOneIn2731) {
  // 1/2731 rounded once to double, and rounded to 64 bits first.
  const double hand = 0x1.7ff4005ffd001p-12, desk = 0x1.7ff4005ffd002p-12;
  EXPECT_EQ(1.0 / 2731.0, hand);
  EXPECT_EQ(std::nextafter(hand, 1.0), desk);
#ifdef ZEB_HANDHELD
  EXPECT_EQ(ora::slope(1, 2731), hand);
#else
  EXPECT_EQ(ora::slope(1, 2731), desk);
#endif
  EXPECT_EQ(drawn({LINE, {0, 0, 2731, 1}}, 2732, 2), rect(0, 1365, 0, 0) | rect(1366, 2731, 1, 1));
}

TEST(SUITE(Line), OutsideEndsSetOnlyThePixelsInside) {
  Pixels diag;
  for (int k = 0; k < 24; k++) diag.insert({k, k});
  check({
      {{LINE, {-5, -5, 30, 30}}, diag},
      {{LINE, {-4, 2, 40, 2}}, rect(0, 23, 2, 2)},
      {{LINE, {-10, 5, -1, 30}}, none},
      {{LINE, {30, -3, -20, -1}}, none},
  });
}

// Ends anywhere in int give the true line.
TEST(SUITE(Line), EndsAtTheLimitsOfInt) {
  Pixels diag;
  for (int k = 0; k < 24; k++) diag.insert({k, k});
  check({
      {{LINE, {INT_MIN, 3, INT_MAX, 3}}, rect(0, 23, 3, 3)},
      {{LINE, {7, INT_MAX, 7, INT_MIN}}, rect(7, 7, 0, 23)},
      {{LINE, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}}, diag},
      {{LINE, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}}, diag},
  });
}

TEST(SUITE(Circle), Examples) {
  Pixels r2 = rect(9, 11, 9, 11);
  r2.erase({10, 10});
  Pixels r3{{9, 8}, {10, 8}, {11, 8}, {8, 9}, {12, 9}, {8, 10}, {12, 10}, {8, 11}, {12, 11}, {9, 12}, {10, 12}, {11, 12}};
  Pixels r5 = rect(8, 12, 6, 6) | Pixels{{7, 7}, {13, 7}} | rect(6, 6, 8, 12) | rect(14, 14, 8, 12) |
              Pixels{{7, 13}, {13, 13}} | rect(8, 12, 14, 14);
  Pixels f3 = rect(9, 11, 8, 8) | rect(9, 11, 12, 12) | rect(8, 12, 9, 11);
  Pixels f5 = rect(8, 12, 6, 6) | rect(8, 12, 14, 14) | rect(7, 13, 7, 7) | rect(7, 13, 13, 13) | rect(6, 14, 8, 12);
  ASSERT_EQ(f5.size(), 69u);
  check({
      {{CIRCLE, {10, 10, 0}}, none},
      {{CIRCLE, {10, 10, -1}}, none},
      {{CIRCLE, {10, 10, -100}}, none},
      {{CIRCLE, {10, 10, 1}}, {{10, 10}}},
      {{CIRCLE, {10, 10, 2}}, r2},
      {{CIRCLE, {10, 10, 3}}, r3},
      {{CIRCLE, {10, 10, 5}}, r5},
      {{CIRCLE, {10, 10, 65541}}, r5},
      {{FILLCIRCLE, {10, 10, 0}}, none},
      {{FILLCIRCLE, {10, 10, -1}}, none},
      {{FILLCIRCLE, {10, 10, -100}}, none},
      {{FILLCIRCLE, {10, 10, 1}}, {{10, 10}}},
      {{FILLCIRCLE, {10, 10, 2}}, rect(9, 11, 9, 11)},
      {{FILLCIRCLE, {10, 10, 3}}, f3},
      {{FILLCIRCLE, {10, 10, 5}}, f5},
      {{FILLCIRCLE, {10, 10, 65541}}, f5},
  });
}

// The smallest box around the pixels one shape sets: x0, x1, y0, y1.
std::vector<int> bounds(const Shape &sh, int n) {
  Surf s = surf16(n, n);
  lib_draw(s.get(), sh, C);
  std::vector<int> b{INT_MAX, INT_MIN, INT_MAX, INT_MIN};
  for (int y = 0; y < n; y++)
    for (int x = 0; x < n; x++)
      if (point(s.get(), x, y)) b = {std::min(b[0], x), std::max(b[1], x), std::min(b[2], y), std::max(b[3], y)};
  return b;
}

TEST(SUITE(Circle), ExtremePixelsLieAtRadiusMinusOne) {
  for (int r = 1; r <= 100; r++) {
    std::vector<int> want{0, 2 * r - 2, 0, 2 * r - 2};  // centred at (r - 1, r - 1)
    EXPECT_EQ(bounds({CIRCLE, {r - 1, r - 1, r}}, 2 * r), want) << r;
    EXPECT_EQ(bounds({FILLCIRCLE, {r - 1, r - 1, r}}, 2 * r), want) << r;
  }
}

TEST(SUITE(Ellipse), Examples) {
  Pixels e32 = rect(8, 12, 9, 9) | rect(8, 12, 11, 11) | Pixels{{8, 10}, {12, 10}};
  Pixels e42 = rect(8, 12, 9, 9) | rect(8, 12, 11, 11) | Pixels{{7, 10}, {13, 10}};
  Pixels f42 = rect(8, 12, 9, 9) | rect(8, 12, 11, 11) | rect(7, 13, 10, 10);
  Pixels e53 = rect(8, 12, 8, 8) | rect(8, 12, 12, 12) | rect(6, 7, 9, 9) | rect(13, 14, 9, 9) | rect(6, 7, 11, 11) |
               rect(13, 14, 11, 11) | Pixels{{6, 10}, {14, 10}};
  Pixels f24 = Pixels{{10, 7}, {10, 13}} | rect(9, 11, 8, 12);
  ASSERT_EQ(e53.size(), 20u);
  ASSERT_EQ(f24.size(), 17u);
  std::vector<Case> cases{
      {{ELLIPSE, {10, 10, 1, 1}}, {{10, 10}}},
      {{FILLELLIPSE, {10, 10, 1, 1}}, {{10, 10}}},
      {{FILLELLIPSE, {10, 10, 1, 5}}, rect(10, 10, 6, 14)},
      {{ELLIPSE, {10, 10, 2, 1}}, rect(9, 11, 10, 10)},
      {{FILLELLIPSE, {10, 10, 2, 1}}, rect(9, 11, 10, 10)},
      {{ELLIPSE, {10, 10, 1, 2}}, rect(10, 10, 9, 11)},
      {{FILLELLIPSE, {10, 10, 1, 2}}, rect(10, 10, 9, 11)},
      {{ELLIPSE, {10, 10, 3, 2}}, e32},
      {{FILLELLIPSE, {10, 10, 3, 2}}, rect(8, 12, 9, 11)},
      {{ELLIPSE, {10, 10, 4, 2}}, e42},
      {{FILLELLIPSE, {10, 10, 4, 2}}, f42},
      {{ELLIPSE, {10, 10, 5, 3}}, e53},
      {{FILLELLIPSE, {10, 10, 2, 4}}, f24},
      {{ELLIPSE, {10, 10, -3, 2}}, {{9, 9}, {10, 9}, {11, 9}, {8, 10}, {12, 10}, {9, 11}, {10, 11}, {11, 11}}},
      {{FILLELLIPSE, {10, 10, -3, 2}}, rect(9, 11, 9, 9) | rect(8, 12, 10, 10) | rect(9, 11, 11, 11)},
      {{ELLIPSE, {10, 10, 3, -2}}, {{8, 9}, {12, 9}, {8, 10}, {12, 10}, {8, 11}, {12, 11}}},
      {{FILLELLIPSE, {10, 10, 3, -2}}, rect(8, 12, 9, 11)},
  };
  // Either radius 0, or both negative: nothing.
  for (auto [a, b] : {std::pair{0, 0}, {0, 5}, {5, 0}, {0, -3}, {-3, 0}, {-3, -2}, {-1, -1}}) {
    cases.push_back({{ELLIPSE, {10, 10, a, b}}, none});
    cases.push_back({{FILLELLIPSE, {10, 10, a, b}}, none});
  }
  check(cases);
}

// Radii beyond 65536 in magnitude draw nothing.
TEST(SUITE(Ellipse), HugeRadiiDrawNothing) {
  for (auto [a, b] : {std::pair{65537, 5}, {5, -65537}, {INT_MAX, INT_MAX}, {INT_MIN, 3}, {3, INT_MIN}}) {
    EXPECT_EQ(drawn({ELLIPSE, {10, 10, a, b}}), none) << a << "," << b;
    EXPECT_EQ(drawn({FILLELLIPSE, {10, 10, a, b}}), none) << a << "," << b;
  }
}

// Equal radii give the circle's pixels. Each radius is drawn at the top left
// of two reused surfaces and wiped afterwards, so the cost follows r^2.
void equal_radii(int from, int to, int centre) {
  int n = 2 * centre + 1;
  Surf e = surf16(n, n), k = surf16(n, n);
  for (int r = from; r <= to; r++) {
    int side = std::max(2 * r - 1, 1);
    for (bool fill : {false, true}) {
      lib_draw(e.get(), {fill ? FILLELLIPSE : ELLIPSE, {r, r, r, r}}, C);
      lib_draw(k.get(), {fill ? FILLCIRCLE : CIRCLE, {r, r, r}}, C);
      bool eq = true;
      for (int y = 0; y <= side; y++)
        eq = eq && !memcmp((Uint8 *)e->pixels + y * e->pitch, (Uint8 *)k->pixels + y * k->pitch, 2 * (side + 1));
      EXPECT_TRUE(eq) << "radius " << r << (fill ? " filled" : "");
      for (SDL_Surface *s : {e.get(), k.get()}) {
        SDL_Rect top{0, 0, (Uint16)(side + 1), (Uint16)(side + 1)};
        SDL_FillRect(s, &top, 0);
      }
    }
  }
}

TEST(SUITE(Ellipse), EqualRadiiGiveTheCircle) { equal_radii(0, 700, 700); }

// The wide counters keep the identity up to the circle's own limit.
TEST(SUITE(Ellipse), EqualRadiiGiveTheCircleBeyond700) {
  for (int r : {701, 1000, 1500}) equal_radii(r, r, r);
}

// On each row with outline pixels the filled form runs from cx - m to cx + m,
// m the outline's largest distance from cx; other rows stay empty. The
// surface is just large enough, centred on the shape.
void fills_outline_rows(Op outline, Op filled, int a, int b) {
  int cx = std::abs(a), cy = std::abs(b), w = 2 * cx + 1, h = 2 * cy + 1;
  bool round = outline == CIRCLE;
  Pixels edge = drawn(round ? Shape{outline, {cx, cy, a}} : Shape{outline, {cx, cy, a, b}}, w, h);
  std::map<int, int> m;
  for (auto [x, y] : edge) m[y] = std::max(m.count(y) ? m[y] : 0, std::abs(x - cx));
  Pixels want;
  for (auto [y, d] : m)
    for (int x = cx - d; x <= cx + d; x++) want.insert({x, y});
  EXPECT_EQ(drawn(round ? Shape{filled, {cx, cy, a}} : Shape{filled, {cx, cy, a, b}}, w, h), want) << a << "," << b;
}

TEST(SUITE(Fill), CoversEachOutlineRowFromEndToEnd) {
  for (int r = -2; r <= 60; r++) fills_outline_rows(CIRCLE, FILLCIRCLE, r, r);
  for (int a = -3; a <= 24; a++)
    for (int b = -3; b <= 24; b++) fills_outline_rows(ELLIPSE, FILLELLIPSE, a, b);
  for (auto [a, b] : {std::pair{90, 61}, {700, 3}, {3, 700}, {-40, 30}, {30, -40}}) fills_outline_rows(ELLIPSE, FILLELLIPSE, a, b);
}

// Past 8194 the circle's d, p and q wrap while u and v stay between 0 and
// 32767, so the filled form still covers each outline row from end to end.
// Checked on bands of nine rows at several distances from the centre, on
// the columns 1 to 32769 right of it (the figures are symmetric). Both SDL
// 1.2 runtimes must accept the surfaces, and sdl12-compat makes none wider
// than 16383 pixels at 16 bits, so the columns are split over three
// surfaces side by side, each drawn with the centre moved by its offset.
TEST(SUITE(Fill), WrappedCirclesCoverEachOutlineRow) {
  const int w = 10923, h = 9, parts = 3;
  std::vector<Uint16> ob(parts * w * h), fb(parts * w * h);
  std::vector<Surf> o, f;
  for (int k = 0; k < parts; k++) {
    o.emplace_back(SDL_CreateRGBSurfaceFrom(&ob[k * w * h], w, h, 16, 2 * w, 0xF800, 0x07E0, 0x001F, 0));
    f.emplace_back(SDL_CreateRGBSurfaceFrom(&fb[k * w * h], w, h, 16, 2 * w, 0xF800, 0x07E0, 0x001F, 0));
    ASSERT_TRUE(o[k] && f[k]) << SDL_GetError();
  }
  // Column x of surface k lies at distance 1 + k * w + x from the centre.
  for (int r : {20000, 32767, 32768, -32768, 98303})
    for (int up : {0, 9000, 15000, 22000, 32000}) {
      std::fill(ob.begin(), ob.end(), 0);
      std::fill(fb.begin(), fb.end(), 0);
      for (int k = 0; k < parts; k++) {
        circle(o[k].get(), -1 - k * w, 4 + up, r, C);
        fillcircle(f[k].get(), -1 - k * w, 4 + up, r, C);
      }
      for (int y = 0; y < h; y++) {
        int m = 0, bad = 0;
        for (int k = 0; k < parts; k++)
          for (int x = 0; x < w; x++)
            if (point(o[k].get(), x, y)) m = std::max(m, 1 + k * w + x);
        for (int k = 0; k < parts; k++)
          for (int x = 0; x < w; x++) bad += (point(f[k].get(), x, y) != 0) != (1 + k * w + x <= m);
        EXPECT_EQ(bad, 0) << "radius " << r << ", row " << y - 4 - up << " from the centre";
      }
    }
}

// The filled forms keep each row's widest run in a table of 2048 rows; a
// shape that may reach more rows of its surface draws its runs as they come
// instead. Each case against the reference drawing: surfaces of the table's
// height and of one row more, shapes clipped on every side of a tall
// surface, and a small circle far down one (the table again).
TEST(SUITE(Fill), SurfacesTallerThanTheRowTable) {
  struct Tall {
    Shape sh;
    int w, h;
  };
  const Tall cases[] = {
      {{FILLCIRCLE, {1025, 1024, 1030}}, 2051, 2048},     {{FILLCIRCLE, {1025, 1024, 1030}}, 2051, 2049},
      {{FILLCIRCLE, {1025, 1100, 1100}}, 2051, 2300},     {{FILLCIRCLE, {20, 2150, 15}}, 40, 2200},
      {{FILLELLIPSE, {24, 1024, 20, 1100}}, 48, 2048},    {{FILLELLIPSE, {24, 1024, 20, 1100}}, 48, 2049},
      {{FILLELLIPSE, {-10, 1200, 40, 1300}}, 48, 2400},   {{FILLELLIPSE, {1025, 1040, 1000, 1030}}, 2051, 2100},
  };
  for (const Tall &k : cases) {
    Surf s = surf16(k.w, k.h), ref = surf16(k.w, k.h);
    lib_draw(s.get(), k.sh, C);
    ora_draw(ref.get(), k.sh, C);
    if (same(s.get(), ref.get())) continue;
    int bad = 0, first = -1;
    for (int y = 0; y < k.h; y++)
      for (int x = 0; x < k.w; x++)
        if (point(s.get(), x, y) != point(ref.get(), x, y) && bad++ == 0) first = y;
    ADD_FAILURE() << str(k.sh) << " on " << k.w << " x " << k.h << ": " << bad
                  << " pixels differ from the reference, the first in row " << first;
  }
}

// Shapes that reach past each edge of a 40 x 30 surface, and the circle of
// radius 50 at (5, 5) on the screen's size.
const int M = 80;
const Shape across[] = {
    {PLOT, {-1, 5}},          {PLOT, {40, 29}},          {HLINE, {-10, 4, 30}},      {HLINE, {25, 29, 30}},
    {VLINE, {0, -10, 30}},    {VLINE, {39, 20, 30}},     {LINE, {-20, 5, 60, 25}},   {LINE, {10, -15, 30, 50}},
    {LINE, {45, 35, -5, -7}}, {LINE, {-3, 40, 50, -9}},  {BOX, {-5, 3, 50, 20}},     {BOX, {5, -5, 20, 40}},
    {BOX, {30, 20, 15, 15}},  {BOX, {20, -3, -30, 8}},   {CIRCLE, {0, 0, 20}},       {CIRCLE, {39, 29, 33}},
    {CIRCLE, {20, 15, 25}},   {FILLCIRCLE, {-5, 15, 12}}, {FILLCIRCLE, {40, 30, 50}}, {FILLCIRCLE, {20, 15, 30}},
    {ELLIPSE, {20, 15, 30, 8}}, {ELLIPSE, {20, 15, 6, 25}}, {ELLIPSE, {-4, -4, 10, 10}}, {FILLELLIPSE, {20, 15, 30, 8}},
    {FILLELLIPSE, {42, 15, 9, 40}}, {FILLELLIPSE, {20, 31, 45, 6}},
};

// Draws sh on a w x h surface and, moved by (M, M), on one larger by M on
// every side; the first must equal the second's middle, background included.
void clipped_is_cropped(const Shape &sh, int w, int h) {
  Surf s = surf16(w, h, 0x1234), big = surf16(w + 2 * M, h + 2 * M, 0x1234), mid = surf16(w, h);
  lib_draw(s.get(), sh, C);
  lib_draw(big.get(), moved(sh, M, M), C);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) plot(mid.get(), x, y, point(big.get(), x + M, y + M));
  EXPECT_TRUE(same(s.get(), mid.get())) << str(sh);
}

TEST(SUITE(Clip), EachEdgeCutsTheUnclippedShape) {
  for (const Shape &sh : across) clipped_is_cropped(sh, 40, 30);
  clipped_is_cropped({CIRCLE, {5, 5, 50}}, 320, 240);
  clipped_is_cropped({FILLCIRCLE, {5, 5, 50}}, 320, 240);
}

// SDL's clipping rectangle is not consulted: the whole surface is drawn on.
TEST(SUITE(Clip), IgnoresTheClipRectangle) {
  for (const Shape &sh : across) {
    Surf s = surf16(40, 30), free = surf16(40, 30);
    SDL_Rect small{10, 8, 5, 4};
    SDL_SetClipRect(s.get(), &small);
    lib_draw(s.get(), sh, C);
    lib_draw(free.get(), sh, C);
    EXPECT_TRUE(same(s.get(), free.get())) << str(sh);
  }
}

// Surfaces the drawing cannot address: null, and pixel sizes other than 2.
TEST(SUITE(Surfaces), OtherDepthsAndNullAreLeftAlone) {
  for (const Shape &sh : across) lib_draw(nullptr, sh, C);
  EXPECT_EQ(point(nullptr, 0, 0), 0);
  for (int bpp : {8, 24, 32}) {
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 30, bpp, 0, 0, 0, 0);
    ASSERT_TRUE(s);
    int bytes = s->h * s->pitch;
    memset(s->pixels, 0x5A, bytes);
    for (const Shape &sh : across) lib_draw(s, sh, C);
    std::vector<Uint8> want(bytes, 0x5A);
    EXPECT_EQ(memcmp(s->pixels, want.data(), bytes), 0) << bpp << " bits";
    EXPECT_EQ(point(s, 0, 0), 0) << bpp << " bits";
    EXPECT_EQ(point(s, 5, 7), 0) << bpp << " bits";
    SDL_FreeSurface(s);
  }
}

// Rows 2 * w + 10 bytes apart: every shape lands as on a packed surface and
// the five words of padding after each row stay as they were.
TEST(SUITE(Surfaces), RowsAreAddressedByPitch) {
  const int w = 40, h = 30, pitch = 2 * w + 10;
  std::vector<Uint16> buf(h * pitch / 2, 0x5A5A);
  SDL_Surface *s = SDL_CreateRGBSurfaceFrom(buf.data(), w, h, 16, pitch, 0xF800, 0x07E0, 0x001F, 0);
  ASSERT_TRUE(s);
  Surf packed = surf16(w, h, 0x5A5A);
  for (const Shape &sh : across) {
    lib_draw(s, sh, C);
    lib_draw(packed.get(), sh, C);
  }
  EXPECT_TRUE(same(s, packed.get()));
  for (int y = 0; y < h; y++)
    for (int k = w; k < pitch / 2; k++) EXPECT_EQ(buf[y * pitch / 2 + k], 0x5A5A) << y << "," << k;
  buf[3 * pitch / 2 + 2] = 0x0BCD;
  EXPECT_EQ(point(s, 2, 3), 0x0BCD);
  SDL_FreeSurface(s);
}

// cls and bar fill as SDL_FillRect does, which is the reference here: within
// the clipping rectangle, 16 bits kept of each rectangle argument, on packed
// and padded 16-bit surfaces, on a run-length encoded keyed one (which needs
// a lock) and on other depths.
TEST(SUITE(Fills), AsSdlFillRect) {
  const int w = 37;
  const int h = 23;
  struct Kind {
    const char *name;
    int bpp;
    int pad;
    bool rle;
  } kinds[] = {{"packed 16-bit", 16, 0, false}, {"padded 16-bit", 16, 6, false}, {"keyed 16-bit", 16, 0, true},
               {"32-bit", 32, 0, false}, {"8-bit", 8, 0, false}};
  const int bars[][4] = {{3, 2, 10, 5},    {-5, -4, 12, 9},    {30, 20, 40, 40},  {0, 0, w, h},    {0, 0, w + 99, h},
                         {65536 + 4, 3, 2, 2}, {1, 1, -1, 3}, {2, 2, 65536, 4}, {40, 0, 5, 5}, {-10, 0, 10, 5},
                         {0, 0, 1, 1},     {36, 22, 1, 1},     {5, 0, 31, h},     {0, 7, w, 1}};
  SDL_Rect clips[] = {{0, 0, w, h}, {4, 3, 20, 11}};
  for (const Kind &k : kinds)
    for (const SDL_Rect &clip : clips)
      for (int i = -1; i < (int)std::size(bars); i++) {
        int pitch = w * k.bpp / 8 + k.pad;
        std::vector<Uint8> a(h * pitch, 0x5A);
        std::vector<Uint8> b(h * pitch, 0x5A);
        Uint32 red = k.bpp == 16 ? 0xF800 : 0;
        Uint32 green = k.bpp == 16 ? 0x07E0 : 0;
        Uint32 blue = k.bpp == 16 ? 0x001F : 0;
        SDL_Surface *lib = SDL_CreateRGBSurfaceFrom(a.data(), w, h, k.bpp, pitch, red, green, blue, 0);
        SDL_Surface *ref = SDL_CreateRGBSurfaceFrom(b.data(), w, h, k.bpp, pitch, red, green, blue, 0);
        ASSERT_TRUE(lib && ref);
        for (SDL_Surface *s : {lib, ref}) {
          SDL_SetClipRect(s, &clip);
          if (k.rle) SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0);
        }
        int c = 0x12345 + 77 * i;
        // On 16-bit surfaces the library writes the colour's low 16 bits, so
        // the reference gets just those: sdl12-compat's SDL_FillRect mixes
        // the higher ones into every other pixel.
        Uint32 refc = k.bpp == 16 ? (Uint32)c & 0xFFFF : (Uint32)c;
        if (i < 0) {
          cls(lib, c);
          SDL_FillRect(ref, NULL, refc);
        } else {
          const int *r = bars[i];
          bar(lib, r[0], r[1], r[2], r[3], c);
          SDL_Rect want = {(Sint16)r[0], (Sint16)r[1], (Uint16)r[2], (Uint16)r[3]};
          SDL_FillRect(ref, &want, refc);
        }
        for (SDL_Surface *s : {lib, ref}) {  // an encoded surface decodes on its lock
          SDL_LockSurface(s);
          SDL_UnlockSurface(s);
        }
        EXPECT_EQ(a, b) << k.name << ", clipping " << clip.x << "," << clip.y << " " << clip.w << "x" << clip.h
                        << (i < 0 ? ", cls" : ", bar " + std::to_string(i));
        SDL_FreeSurface(lib);
        SDL_FreeSurface(ref);
      }
}

}  // namespace
