// The drawing at its limits, against the reference drawing: lines whose
// exact halves fall across an edge of the surface and are clipped there, at
// either end of the walk; lines at each length where the drawing changes
// method; radii and coordinates at each boundary the drawing or zeb.h draws
// (one inside, at it, one past it). Every shape is drawn on a window into a
// larger surface, so that a pixel set one past an edge shows in the margin.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "oracle.h"
#include "zeb.h"

namespace {

const int W = 32;
const int H = 24;
const int M = 3;  // the margin around the window
const int BG = 0x0841;

// A window of w x h pixels into a surface M larger on every side.
struct Window {
  Surf big;
  Surf win;
};

Window window(int w, int h) {
  Window v;
  v.big = surf16(w + 2 * M, h + 2 * M, BG);
  SDL_Surface *b = v.big.get();
  v.win.reset(SDL_CreateRGBSurfaceFrom((Uint8 *)b->pixels + M * b->pitch + 2 * M, w, h, 16, b->pitch, 0xF800,
                                       0x07E0, 0x001F, 0));
  return v;
}

// "" when the library's drawing (lib) and the reference's (ref) of one
// shape on a w x h window agree over the whole larger surface; otherwise
// the first pixel that differs, in the window's coordinates.
std::string compare(const std::function<void(SDL_Surface *)> &lib, const std::function<void(SDL_Surface *)> &ref,
                    int w = W, int h = H) {
  Window a = window(w, h);
  Window b = window(w, h);
  lib(a.win.get());
  ref(b.win.get());
  SDL_Surface *x = a.big.get();
  SDL_Surface *y = b.big.get();
  for (int j = 0; j < x->h; j++)
    for (int i = 0; i < x->w; i++) {
      int p = ((Uint16 *)((Uint8 *)x->pixels + j * x->pitch))[i];
      int q = ((Uint16 *)((Uint8 *)y->pixels + j * y->pitch))[i];
      if (p != q) {
        char buf[96];
        snprintf(buf, sizeof buf, "(%d, %d) is 0x%04x, not 0x%04x", i - M, j - M, p, q);
        return buf;
      }
    }
  return "";
}

// A line whose exact half at one step (the true offset plus 1/2 a whole
// number N, where the target's rounding picks N or N - 1) has its two
// candidate pixels on either side of an edge across the line: above or
// below the window for a shallow line, left or right of it for a steep one;
// the half's step on the window along the line. Major lengths up to 4500,
// past 2^11, where the desktop decides its halves one by one too.
struct Half {
  int x1;
  int y1;
  int x2;
  int y2;
};

std::vector<Half> halves_on_edges(int count, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<Half> out;
  while ((int)out.size() < count) {
    bool steep = rng() & 1;
    int B = 2 + (int)(rng() % 4499);
    int a = 1 + (int)(rng() % (B - 1));
    if (__builtin_ctz(B) <= __builtin_ctz(a)) continue;  // no exact halves
    int d = rng() & 1 ? B : -B;
    int e = rng() & 1 ? a : -a;
    std::vector<int> at;
    for (int t = 0; t <= B; t++)
      if (((2LL * e * t + B) % (2LL * B) + 2LL * B) % (2LL * B) == 0) at.push_back(t);
    int t = at[rng() % at.size()];
    int N = (int)((2LL * e * t + B) / (2LL * B));
    int n = steep ? H : W;  // the major axis's extent
    int m = steep ? W : H;  // the minor one's
    int q1 = rng() & 1 ? -N : m - N;  // candidates at -1 and 0, or at m - 1 and m
    int p1 = (int)(rng() % n) - (d > 0 ? t : -t);
    out.push_back(steep ? Half{q1, p1, q1 + e, p1 + d} : Half{p1, q1, p1 + d, q1 + e});
  }
  return out;
}

// Lines with their exact halves across each edge of the surface, clipped
// there: the pixel of the half, and nothing past the edge, as the reference
// decides it, at the walk's start (the edge of the lower minor coordinate)
// and at its end.
TEST(SUITE(Limits), LinesWithExactHalvesClippedAtEitherEnd) {
  int wrong = 0;
  std::string first;
  for (const Half &h : halves_on_edges(6000, 77)) {
    std::string got = compare([&](SDL_Surface *s) { line(s, h.x1, h.y1, h.x2, h.y2, 0xFFFF); },
                              [&](SDL_Surface *s) { ora::line(s, h.x1, h.y1, h.x2, h.y2, 0xFFFF); });
    if (!got.empty() && !wrong++)
      first = "line(" + std::to_string(h.x1) + ", " + std::to_string(h.y1) + ", " + std::to_string(h.x2) + ", " +
              std::to_string(h.y2) + "): " + got;
  }
  EXPECT_EQ(wrong, 0) << "lines with a half on an edge drawn otherwise than the reference; the first, " << first;
}

// One shape at a limit: what it is, the library's call, the reference's.
struct Case {
  std::string what;
  std::function<void(SDL_Surface *)> lib;
  std::function<void(SDL_Surface *)> ref;
};

void expect_all(const std::vector<Case> &cases, int w = W, int h = H) {
  for (const Case &c : cases) EXPECT_EQ(compare(c.lib, c.ref, w, h), "") << c.what;
}

// A line as a case.
Case line_case(int x1, int y1, int x2, int y2) {
  return {"line(" + std::to_string(x1) + ", " + std::to_string(y1) + ", " + std::to_string(x2) + ", " + std::to_string(y2) + ")",
          [=](SDL_Surface *s) { line(s, x1, y1, x2, y2, 0xFFFF); },
          [=](SDL_Surface *s) { ora::line(s, x1, y1, x2, y2, 0xFFFF); }};
}

// Lines at each length where the drawing changes method, with exact halves
// (an even major length against an odd minor one): integer halves up to 2^11
// and floating-point ones past it, the integer walk up to 2^20 and the
// floating-point steps past it; 15 and 16 steps on the surface (the walk and
// its multiplying form). Each passes over the window from an end far off it.
TEST(SUITE(Limits), LinesAtTheLengthsWhereTheDrawingChanges) {
  std::vector<Case> cases;
  for (int B : {2046, 2047, 2048, 2049, 2050, (1 << 20) - 2, (1 << 20) - 1, 1 << 20, (1 << 20) + 1, (1 << 20) + 2})
    for (int a : {1, 3, 7, B / 2 - 1, B - 1}) {
      cases.push_back(line_case(-B / 2, 5, B - B / 2, 5 + a));  // shallow, through the window's middle columns
      cases.push_back(line_case(5, H / 2 - B, 5 + a, H / 2));   // steep, ending inside
      cases.push_back(line_case(W - 1 + B / 3, -a / 3, W - 1 + B / 3 - B, -a / 3 + a));
    }
  for (int steps : {14, 15, 16, 17})
    for (int a : {1, 5, 13}) {
      cases.push_back(line_case(W - steps, 2, W - steps + 2 * steps, 2 + a));  // the rest past the right edge
      cases.push_back(line_case(3, H - steps, 3 + a, H - steps + 2 * steps));
    }
  expect_all(cases);
}

// The multiplying walk keeps its sum, twice the minor delta per step on the
// surface plus a remainder below twice the major one, under 2^31: on a
// window 2048 wide, lines 2^20 long whose minor delta puts that sum just
// under 2^31 and just over it.
TEST(SUITE(Limits), LinesWhoseWalkReaches2To31) {
  std::vector<Case> cases;
  const int B = 1 << 20;
  for (int a : {524031, 524287, 524289, 524543, 524799, 524801})
    for (int x : {0, -5})
      cases.push_back(line_case(x, 0, x + B, a));
  expect_all(cases, 2048, 4);
}

// Radii at their limits. A circle's radius counts modulo 65536 (zeb.h): 0,
// 1, 65535 (= -1), 65536 (= 0) and 65537 (= 1), their negatives; its
// counters wrap past 8194. An ellipse switches to wide counters past 700
// and draws nothing past 65536 either way, for each radius.
TEST(SUITE(Limits), RadiiAtTheirLimits) {
  std::vector<Case> cases;
  for (int r : {-65537, -65536, -65535, -1, 0, 1, 2, 8193, 8194, 8195, 65535, 65536, 65537, 131073})
    cases.push_back({"circle of radius " + std::to_string(r), [=](SDL_Surface *s) { circle(s, 10, 8, r, 0xFFFF); },
                     [=](SDL_Surface *s) { ora::circle(s, 10, 8, r, 0xFFFF); }});
  for (int r : {-65536, -65535, -1, 0, 1, 65535, 65536, 65537})
    cases.push_back({"filled circle of radius " + std::to_string(r),
                     [=](SDL_Surface *s) { fillcircle(s, 10, 8, r, 0xFFFF); },
                     [=](SDL_Surface *s) { ora::fillcircle(s, 10, 8, r, 0xFFFF); }});
  // The reference: 32-bit counters up to 700, 64-bit ones up to 65536,
  // nothing past it.
  auto ell = [](SDL_Surface *s, int a, int b, bool fill) {
    int big = a < 0 ? -a : a;
    if ((b < 0 ? -b : b) > big) big = b < 0 ? -b : b;
    if (big > 65536) return;
    if (big > 700) ora::elw(s, 10, 8, a, b, 0xFFFF, fill);
    else if (fill) ora::fillellipse(s, 10, 8, a, b, 0xFFFF);
    else ora::ellipse(s, 10, 8, a, b, 0xFFFF);
  };
  // The reference fills a wide ellipse a row per step across it, so past
  // 701 only the tall ones are filled.
  for (int big : {699, 700, 701, -700, -701, 65535, 65536, 65537, -65536, -65537})
    for (int small : {3, -4})
      for (bool fill : {false, true})
        for (bool wide : {true, false}) {
          if (fill && wide && (big > 701 || big < -701)) continue;
          int a = wide ? big : small;
          int b = wide ? small : big;
          cases.push_back({std::string(fill ? "filled " : "") + "ellipse of radii " + std::to_string(a) + ", " + std::to_string(b),
                           [=](SDL_Surface *s) { (fill ? fillellipse : ellipse)(s, 10, 8, a, b, 0xFFFF); },
                           [=](SDL_Surface *s) { ell(s, a, b, fill); }});
        }
  expect_all(cases);
}

// Coordinates and lengths at the edges of the window and of int: each
// primitive one pixel inside an edge, on it and one past it, each way;
// runs and outlines of length or size -1, 0 and 1; lengths that reach the
// edge exactly or by INT_MAX.
TEST(SUITE(Limits), CoordinatesAtTheEdges) {
  std::vector<Case> cases;
  auto add = [&](const std::string &what, std::function<void(SDL_Surface *)> lib, std::function<void(SDL_Surface *)> ref) {
    cases.push_back({what, lib, ref});
  };
  for (int x : {-1, 0, 1, W - 2, W - 1, W, INT_MIN, INT_MAX})
    for (int y : {-1, 0, 1, H - 2, H - 1, H, INT_MIN, INT_MAX}) {
      std::string at = std::to_string(x) + ", " + std::to_string(y);
      add("plot(" + at + ")", [=](SDL_Surface *s) { plot(s, x, y, 0xFFFF); }, [=](SDL_Surface *s) { ora::plot(s, x, y, 0xFFFF); });
      if (x == INT_MIN || x == INT_MAX || y == INT_MIN || y == INT_MAX) continue;
      for (int n : {-1, 0, 1, 2, W - x, W - x + 1, H - y, H - y + 1}) {
        std::string args = at + ", " + std::to_string(n);
        add("hline(" + args + ")", [=](SDL_Surface *s) { hline(s, x, y, n, 0xFFFF); }, [=](SDL_Surface *s) { ora::hline(s, x, y, n, 0xFFFF); });
        add("vline(" + args + ")", [=](SDL_Surface *s) { vline(s, x, y, n, 0xFFFF); }, [=](SDL_Surface *s) { ora::vline(s, x, y, n, 0xFFFF); });
        add("box(" + args + ", " + args + ")", [=](SDL_Surface *s) { box(s, x, y, n, n - 1, 0xFFFF); },
            [=](SDL_Surface *s) { ora::box(s, x, y, n, n - 1, 0xFFFF); });
        add("line(" + args + ")", [=](SDL_Surface *s) { line(s, x, y, x + n, y - n, 0xFFFF); },
            [=](SDL_Surface *s) { ora::line(s, x, y, x + n, y - n, 0xFFFF); });
      }
      add("circle(" + at + ", 2)", [=](SDL_Surface *s) { circle(s, x, y, 2, 0xFFFF); }, [=](SDL_Surface *s) { ora::circle(s, x, y, 2, 0xFFFF); });
      add("fillellipse(" + at + ", 3, 2)", [=](SDL_Surface *s) { fillellipse(s, x, y, 3, 2, 0xFFFF); },
          [=](SDL_Surface *s) { ora::fillellipse(s, x, y, 3, 2, 0xFFFF); });
    }
  for (int x : {-3, 0, W - 1})
    for (int n : {INT_MAX - 3, INT_MAX}) {
      std::string args = std::to_string(x) + ", 4, " + std::to_string(n);
      add("hline(" + args + ")", [=](SDL_Surface *s) { hline(s, x, 4, n, 0xFFFF); }, [=](SDL_Surface *s) { ora::hline(s, x, 4, W + 8, 0xFFFF); });
      add("vline(4, " + args + ")", [=](SDL_Surface *s) { vline(s, 4, x, n, 0xFFFF); }, [=](SDL_Surface *s) { ora::vline(s, 4, x, H + 8, 0xFFFF); });
    }
  expect_all(cases);
}

// bar keeps 16 bits of each argument (zeb.h): x and y signed, w and h
// unsigned, so 32767 and 32768 (= -32768) fall on either side of the wrap,
// and 65535 and 65536 (= 0) as sizes; the expected rectangle is the one
// those 16 bits say, clipped to the window.
TEST(SUITE(Limits), BarArgumentsAtTheirSixteenBits) {
  std::vector<Case> cases;
  auto rect = [](SDL_Surface *s, long x, long y, long w, long h) {
    for (long j = y < 0 ? 0 : y; j < y + h && j < s->h; j++)
      for (long i = x < 0 ? 0 : x; i < x + w && i < s->w; i++) ora::plot(s, (int)i, (int)j, 0xFFFF);
  };
  const struct {
    int v;
    long as;  // what 16 bits of it say, as a position
  } pos[] = {{-3, -3}, {32767, 32767}, {32768, -32768}, {-32768, -32768}, {-32769, 32767}, {65536 - 2, -2}, {65536 + 2, 2}};
  const struct {
    int v;
    long as;  // as a size
  } size[] = {{0, 0}, {5, 5}, {65535, 65535}, {65536, 0}, {65537, 1}, {-1, 65535}};
  for (auto x : pos)
    for (auto w : size) {
      int xv = x.v;
      int wv = w.v;
      long xa = x.as;
      long wa = w.as;
      cases.push_back({"bar(" + std::to_string(xv) + ", 2, " + std::to_string(wv) + ", 3)",
                       [=](SDL_Surface *s) { bar(s, xv, 2, wv, 3, 0xFFFF); },
                       [=](SDL_Surface *s) { rect(s, xa, 2, wa, 3); }});
      cases.push_back({"bar(2, " + std::to_string(xv) + ", 3, " + std::to_string(wv) + ")",
                       [=](SDL_Surface *s) { bar(s, 2, xv, 3, wv, 0xFFFF); },
                       [=](SDL_Surface *s) { rect(s, 2, xa, 3, wa); }});
    }
  expect_all(cases);
}

}  // namespace
