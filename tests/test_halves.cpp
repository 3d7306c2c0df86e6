// Every exact half of every line up to a length (the offset plus one half a
// whole number N, where the floating-point rounding picks N or N - 1), on
// both targets: line() seen through a window of the half's two candidate
// pixels must set the one that the floating-point offset of the reference
// gives. The library decides these halves in integers up to 2^11 long; this
// test proves that range when run over all of it: ZEB_HALVES_MAX=2048
// (tools/halves does so, a few seconds); ctest checks lines up to 1024 long.
#include <gtest/gtest.h>

#include <cstdlib>

#include "oracle.h"
#include "zeb.h"

namespace {

// The longest line checked.
int longest() {
  const char *v = getenv("ZEB_HALVES_MAX");
  return v ? atoi(v) : 1024;
}

// Lines with |major delta| B and |minor delta| a, every sign and both axes:
// the number of exact halves checked, and a message for the first few that
// line() puts elsewhere than the reference.
long check(int B, int a, std::string *fails) {
  Surf flat = surf16(1, 2), steep = surf16(2, 1);
  int P = B;  // the period of the halves: B / gcd(B, a)
  for (int x = a, y = B; y;) x %= y, std::swap(x, y), P = B / x;
  long n = 0;
  for (int axis = 0; axis < 2; axis++)
    for (int sd : {1, -1})
      for (int se : {1, -1}) {
        int d = sd * B, e = se * a, dx = axis ? e : d, dy = axis ? d : e;
        double m = ora::slope(dy, dx);
        SDL_Surface *s = axis ? steep.get() : flat.get();
        for (int t = P / 2; t <= B; t += P, n++) {
          int k = sd * t, N = (int)((2LL * e * t + B) / (2LL * B));
          int want = ora::offset(m, k, axis);
          // Step t on the window's one major coordinate, offsets N - 1 and N
          // on its two minor ones.
          int p1 = -k, q1 = 1 - N;
          ora::plot(s, 0, 0, 0), ora::plot(s, axis, !axis, 0);
          if (axis) line(s, q1, p1, q1 + dx, p1 + dy, 1);
          else line(s, p1, q1, p1 + dx, q1 + dy, 1);
          int lo = ora::point(s, 0, 0), hi = ora::point(s, axis, !axis);
          int got = lo && !hi ? N - 1 : hi && !lo ? N : INT_MIN;
          if (got != want && fails->size() < 2000)
            *fails += "line(0, 0, " + std::to_string(dx) + ", " + std::to_string(dy) + ") step " +
                      std::to_string(t) + ": offset " + (got == INT_MIN ? "missing" : std::to_string(got)) +
                      ", floating point gives " + std::to_string(want) + " (whole value " + std::to_string(N) + ")\n";
        }
      }
  return n;
}

TEST(SUITE(Halves), EveryHalfOfEveryLineRoundsAsTheFloatingPointDoes) {
  std::string fails;
  long n = 0;
  int max = longest();
  for (int B = 2; B <= max; B++)
    for (int a = 1; a < B; a++)
      if (__builtin_ctz(B) > __builtin_ctz(a)) n += check(B, a, &fails);
  EXPECT_EQ(fails, "") << "lines up to " << max << " long";
  printf("%ld exact halves on lines up to %d long\n", n, max);
}

}  // namespace
