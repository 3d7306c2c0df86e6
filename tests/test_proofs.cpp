// Exhaustive checks behind two of the drawing's shortcuts, on both targets.
// They run over the whole range each shortcut claims when ZEB_PROOF_FULL is
// set (tools/proofs does so: a few seconds for the lines, half a minute for
// the ellipses), and over a part of it in ctest.
//
// Lines: every exact half of every line up to a length (the offset plus one
// half a whole number N, where the floating-point rounding picks N or N - 1):
// line() seen through a window of the half's two candidate pixels must set
// the one that the floating-point offset of the reference gives. The library
// decides these halves in integers up to 2^11 long.
//
// Ellipses: the reference's steps never reach |a| or |b| from the centre
// (whatever the other radius), so the box of the radii holds every pixel;
// the library skips ellipses whose box misses the surface for radii up to
// 1024.
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>

#include "oracle.h"
#include "zeb.h"

namespace {

// The whole range, or the part of it that ctest checks.
int range(int full, int part) { return getenv("ZEB_PROOF_FULL") ? full : part; }

// Lines with |major delta| B and |minor delta| a, every sign and both axes:
// the number of exact halves checked, and a message for the first few that
// line() puts elsewhere than the reference.
long check(int B, int a, std::string *fails) {
  Surf flat = surf16(1, 2);
  Surf steep = surf16(2, 1);
  int P = B / std::gcd(B, a);  // the period of the halves
  long n = 0;
  for (int axis = 0; axis < 2; axis++)
    for (int sd : {1, -1})
      for (int se : {1, -1}) {
        int d = sd * B;
        int e = se * a;
        int dx = axis ? e : d;
        int dy = axis ? d : e;
        double m = ora::slope(dy, dx);
        SDL_Surface *s = axis ? steep.get() : flat.get();
        for (int t = P / 2; t <= B; t += P, n++) {
          int k = sd * t;
          int N = (int)((2LL * e * t + B) / (2LL * B));  // exact: a whole number
          int want = ora::offset(m, k, axis);
          // Step t on the window's one major coordinate, offsets N - 1 and N
          // on its two minor ones.
          int p1 = -k;
          int q1 = 1 - N;
          ora::plot(s, 0, 0, 0), ora::plot(s, axis, !axis, 0);
          if (axis) line(s, q1, p1, q1 + dx, p1 + dy, 1);
          else line(s, p1, q1, p1 + dx, q1 + dy, 1);
          int lo = ora::point(s, 0, 0);
          int hi = ora::point(s, axis, !axis);
          int got = lo && !hi ? N - 1 : hi && !lo ? N : INT_MIN;
          if (got != want && fails->size() < 2000)
            *fails += "line(0, 0, " + std::to_string(dx) + ", " + std::to_string(dy) + ") step " +
                      std::to_string(t) + ": offset " + (got == INT_MIN ? "missing" : std::to_string(got)) +
                      ", floating point gives " + std::to_string(want) + " (whole value " + std::to_string(N) + ")\n";
        }
      }
  return n;
}

TEST(SUITE(Proofs), EveryHalfOfEveryLineRoundsAsTheFloatingPointDoes) {
  std::string fails;
  long n = 0;
  int max = range(2048, 1024);
  for (int B = 2; B <= max; B++)
    for (int a = 1; a < B; a++)
      if (__builtin_ctz(B) > __builtin_ctz(a)) n += check(B, a, &fails);
  EXPECT_EQ(fails, "") << "lines up to " << max << " long";
  printf("%ld exact halves on lines up to %d long\n", n, max);
}

// A radius pair's steps through two windows one pixel thin: the column
// |a| to the right of the centre and the row |b| below it. Each region
// moves one of its coordinates by one per step, from below the bound, so a
// step beyond a bound would set a pixel on it first.
bool reaches(int a, int b) {
  static Surf column = surf16(1, 2 * 1024 + 1);
  static Surf line = surf16(2 * 1024 + 1, 1);
  Shape across = {ELLIPSE, {-std::abs(a), std::abs(b), a, b}};
  Shape down = {ELLIPSE, {std::abs(a), -std::abs(b), a, b}};
  ora_draw(column.get(), across, 1);
  ora_draw(line.get(), down, 1);
  bool hit = false;
  for (int k = 0; k <= 2 * std::abs(b); k++) hit |= ora::point(column.get(), 0, k) != 0;
  for (int k = 0; k <= 2 * std::abs(a); k++) hit |= ora::point(line.get(), k, 0) != 0;
  if (hit) ora_draw(column.get(), across, 0), ora_draw(line.get(), down, 0);
  return hit;
}

TEST(SUITE(Proofs), EllipseStepsStayInsideTheBoxOfTheRadii) {
  int max = range(1024, 256);
  std::string fails;
  for (int a = 1; a <= max; a++)
    for (int b = 1; b <= max; b++)
      for (int sa : {1, -1})
        for (int sb : {1, -1})
          if (reaches(sa * a, sb * b) && fails.size() < 2000)
            fails += "ellipse radii " + std::to_string(sa * a) + ", " + std::to_string(sb * b) + "\n";
  EXPECT_EQ(fails, "") << "radii up to " << max;
}

}  // namespace
