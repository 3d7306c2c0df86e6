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
// The web's line arithmetic (lib/webreal.h), the x87's rounding done in
// integers: every operation line() does with it, on random operands of the
// magnitudes a line reaches and on products that are exact ties at 64 bits,
// against the x87 itself (where long double is the x87's).
//
// Ellipses: the reference's steps never reach |a| or |b| from the centre
// (whatever the other radius), so the box of the radii holds every pixel;
// the library skips ellipses whose box misses the surface for radii up to
// 1024. And the library's stepping (lib/ellipses.cpp, written out again
// here) keeps every counter, and the sums it tests, within a 32-bit int for
// radii up to 512, where it counts in int.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <random>

#include "oracle.h"
#include "zeb.h"
#if LDBL_MANT_DIG == 64
#include "webreal.h"  // its 128-bit integers are not on every target
#endif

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

#if LDBL_MANT_DIG == 64
// The emulated value as the x87's own: exact (both have 64 bits).
long double wide(const x87 &v) {
  if (v.inf) return v.neg ? -HUGE_VALL : HUGE_VALL;
  long double m = v.m ? std::ldexp((long double)v.m, v.e) : 0.0L;
  return v.neg ? -m : m;
}

// A long double in hexadecimal, every bit of it.
std::string hex(long double v) {
  char buf[64];
  snprintf(buf, sizeof buf, "%La", v);
  return buf;
}

TEST(SUITE(Proofs), WebLineArithmeticRoundsAsTheX87) {
  std::mt19937_64 rng(15);
  long n = range(20000000, 1000000);
  std::string fails;
  auto fail = [&](const char *op, long double want, const x87 &got) {
    if (fails.size() < 2000) fails += std::string(op) + ": the x87 gives " + hex(want) + ", the emulation " + hex(wide(got)) + "\n";
  };
  for (long i = 0; i < n; i++) {
    // A slope as line() forms it, and a step, of the sizes lines reach.
    long long a = (long long)(rng() % (1ull << 33)) - (1ll << 32);
    long long b = (long long)(rng() % (1ull << 33)) - (1ll << 32);
    if (!b) b = 1;
    long long k = (long long)(rng() % (1ull << 34)) - (1ll << 33);
    if (rng() % 4 == 0) {  // an odd 53-bit significand times an odd 13-bit step: ties at 64 bits
      a = (long long)((rng() >> 11) | 1ull << 52 | 1), b = 1ll << (rng() % 60);
      k = (long long)((rng() % 4096) | 4096 | 1) * (rng() % 2 ? 1 : -1);
    }
    long double q = (long double)a / (long double)b;
    x87 qe = x87(a) / x87(b);
    if (wide(qe) != q || (double)qe != (double)q) fail("quotient", q, qe);
    double s = (double)q;
    long double p = (long double)s * (long double)k;
    x87 pe = x87(s) * x87(k);
    if (wide(pe) != p) fail("product", p, pe);
    long double d = (long double)k / (long double)s;
    x87 de = x87(k) / x87(s);
    if (wide(de) != d) fail("quotient by the slope", d, de);
    for (const auto &[v, e] : {std::pair{p, pe}, {d, de}}) {
      long double t = v + 0.5L;
      x87 te = e + x87(0.5);
      if (wide(te) != t || (double)te != (double)t) fail("sum", t, te);
      long long r = (long long)(double)t;
      if (((long double)r > t) != (x87(r) > te)) fail("comparison", t, te);
    }
  }
  EXPECT_EQ(fails, "") << n << " rounds";
}

// The quotient's long division in 64-bit words against the 128-bit one:
// the quotient and the remainder of hi 2^64 / v for every hi < v, at the
// ends (v at 2^63 and at 2^64 - 1, hi at 0 and at v - 1, digits of all
// ones or zeros, where a guessed digit needs its corrections) and at random.
TEST(SUITE(Proofs), WebQuotientDividesAsTheWideDivision) {
  std::mt19937_64 rng(16);
  std::vector<std::pair<uint64_t, uint64_t>> cases;
  const uint64_t ones = 0xFFFFFFFF;  // a 32-bit digit of all ones
  for (uint64_t v : std::initializer_list<uint64_t>{1ull << 63, ~0ull, (1ull << 63) | 1, (1ull << 63) | ones,
                                                    ~0ull << 32, 0x8000000100000000ull})
    for (uint64_t hi : std::initializer_list<uint64_t>{0, 1, v - 1, v >> 1, v - (v >> 32), ones, v & ~ones})
      if (hi < v) cases.push_back({hi, v});
  for (long i = range(20000000, 1000000); i > 0; i--) {
    uint64_t v = rng() | 1ull << 63;
    if (i % 3 == 0) v = (v & ~ones) | (rng() % 2 ? 0 : ones);  // a low digit of all zeros or ones
    cases.push_back({rng() % v, v});
  }
  std::string fails;
  for (auto [hi, v] : cases) {
    uint64_t rest;
    uint64_t q = x87divide(hi, v, &rest);
    x87wide num = (x87wide)hi << 64;
    if ((q != (uint64_t)(num / v) || rest != (uint64_t)(num % v)) && fails.size() < 2000)
      fails += "hi " + std::to_string(hi) + " v " + std::to_string(v) + ": quotient " + std::to_string(q) + " rest " +
               std::to_string(rest) + "\n";
  }
  EXPECT_EQ(fails, "") << cases.size() << " divisions";
}
#endif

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

// The largest magnitude any counter of the library's ellipse stepping, or
// any sum it compares, reaches for radii a and b, in 64 bits.
long long widest(long long a, long long b) {
  long long most = 0;
  auto see = [&](long long v) { most = std::max(most, v < 0 ? -v : v); };
  long long A = 2 * a * a;
  long long B = 2 * b * b;
  long long K = a * a + b * b;
  see(A), see(B), see(K);
  if (a > 0 && b != 0) {
    long long X = a - 1, Y = 0, CX = b * b * (1 - 2 * a), CY = a * a, E = 0;
    for (see(X), see(CX), see(CY), see(CX + CY); CX + CY < K;) {
      Y++, E += CY, CY += A;
      see(Y), see(E), see(CY), see(2 * E), see(2 * E + CX), see(CX + CY);
      if (2 * E + CX > 0) X--, E += CX, CX += B, see(X), see(E), see(CX), see(CX + CY);
    }
  }
  if (b > 0 && a != 0) {
    long long X = 0, Y = b - 1, CX = b * b, CY = a * a * (1 - 2 * b), E = 0;
    for (see(Y), see(CX), see(CY), see(CX + CY); CX + CY < K;) {
      X++, E += CX, CX += B;
      see(X), see(E), see(CX), see(2 * E), see(2 * E + CY), see(CX + CY);
      if (2 * E + CY > 0) Y--, E += CY, CY += A, see(Y), see(E), see(CY), see(CX + CY);
    }
  }
  return most;
}

TEST(SUITE(Proofs), EllipseCountersFitInt) {
  int max = range(512, 128);
  std::string fails;
  for (int a = -max; a <= max; a++)
    for (int b = -max; b <= max; b++)
      if (widest(a, b) > INT_MAX && fails.size() < 2000)
        fails += "ellipse radii " + std::to_string(a) + ", " + std::to_string(b) + ": " +
                 std::to_string(widest(a, b)) + "\n";
  EXPECT_EQ(fails, "") << "radii up to " << max << " in 32 bits";
}

}  // namespace
