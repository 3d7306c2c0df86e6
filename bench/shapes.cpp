// The benchmarks' shape sets and our operations on them.
#include "shapes.h"

#include <cstdlib>
#include <map>
#include <tuple>

const char *const setname[NSETS] = {"demo", "small", "large", "clipped", "outside", "screen"};

// The demo's moduli for each kind's random arguments, in call order (0 ends);
// points and vertical runs, which the demo does not draw, get the same kind.
static const int moduli[8][4] = {{320, 240}, {320, 240, 320}, {320, 240, 240}, {320, 240, 320, 240},
                                 {320, 240, 320, 240}, {320, 240, 100}, {320, 240, 320, 240}, {0}};

bool has(Kind k, int set) {
  if (k == FULL || set == SCREEN) return k == FULL && set == SCREEN;
  return k != PT || set == DEMO || set == CLIPPED || set == OUTSIDE;
}

Uint32 rgba(int c) {
  Uint32 r = (c >> 11 & 31) << 3;
  Uint32 g = (c >> 5 & 63) << 2;
  Uint32 b = (c & 31) << 3;
  return r << 24 | g << 16 | b << 8 | 255;
}

// glibc's rand(): its additive feedback generator of 31 words, fed
// from the previous word with 16807 modulo 2^31 - 1, the first 310 results
// thrown away.
static Sint32 rands[31];
static int front;
static int rear;

void demo_seed(unsigned seed) {
  rands[0] = seed ? (Sint32)seed : 1;
  for (int i = 1; i < 31; i++) {
    Sint32 w = 16807 * (rands[i - 1] % 127773) - 2836 * (rands[i - 1] / 127773);
    rands[i] = w < 0 ? w + 2147483647 : w;
  }
  front = 3;
  rear = 0;
  for (int i = 0; i < 310; i++) demo_rand();
}

int demo_rand(void) {
  Uint32 v = (Uint32)rands[front] + (Uint32)rands[rear];
  rands[front] = (Sint32)v;
  front = front == 30 ? 0 : front + 1;
  rear = rear == 30 ? 0 : rear + 1;
  return (int)(v >> 1);
}

// One frame's shape the way the desktop demo picks it: colour, then geometry.
Sample demoshape(Op op, Kind k) {
  Sample s = {{op, {}}, 0, 0};
  int r = demo_rand() % 255;
  int g = demo_rand() % 255;
  int b = demo_rand() % 255;
  s.c = rgb(r, g, b);
  for (int i = 0; i < 4 && moduli[k][i]; i++) s.sh.a[i] = demo_rand() % moduli[k][i];
  s.rgba = rgba(s.c);
  return s;
}

// libstdc++'s uniform_int_distribution on a 32-bit generator, written out
// (Lemire's multiply and reject) so that every C++ library draws the same.
int U(std::mt19937 &g, int lo, int hi) {
  Uint32 range = (Uint32)hi - (Uint32)lo + 1;
  Uint64 product = (Uint64)(Uint32)g() * range;
  if ((Uint32)product < range)
    for (Uint32 threshold = -range % range; (Uint32)product < threshold;) product = (Uint64)(Uint32)g() * range;
  return (int)((Uint32)lo + (Uint32)(product >> 32));
}

// A run of n-pixel axis at offset q across an m-pixel one: start p, length len.
static void runshape(int set, std::mt19937 &g, int n, int m, int *p, int *q, int *len) {
  *q = U(g, 0, m - 1);
  *p = U(g, 0, n - 1);
  switch (set) {
  case SMALL: *p = U(g, 0, n - 9), *len = U(g, 1, 8); break;
  case LARGE: *p = U(g, 0, 19), *len = U(g, n - 40, n - *p); break;
  case CLIPPED:
    if (U(g, 0, 1)) *p = U(g, -n, -1), *len = U(g, 1 - *p, 2 * n);
    else *len = U(g, n - *p + 1, 2 * n);
    break;
  case OUTSIDE:
    *len = U(g, 1, n);
    if (U(g, 0, 1)) *q = U(g, m, m + 500);
    else *p = U(g, -3 * n, -n);
    break;
  }
}

// Geometry of the sets other than the demo's: small and large ones on the
// surface, ones that reach past an edge, and ones wholly off it. x and y
// are the first point, a and b the sizes or the second point.
static Sample shape(Op op, Kind k, int set, std::mt19937 &g) {
  int blue = U(g, 0, 254);  // blue first: the order GCC evaluated rgb()'s arguments in
  int green = U(g, 0, 254);
  int red = U(g, 0, 254);
  Sample p = {{op, {}}, rgb(red, green, blue), 0};
  p.rgba = rgba(p.c);
  Shape &s = p.sh;
  int &x = s.a[0];
  int &y = s.a[1];
  int &a = s.a[2];
  int &b = s.a[3];
  bool flip = U(g, 0, 1);
  switch (k) {
  case PT:
    x = U(g, -320, 639), y = U(g, -240, 479);
    if (set == OUTSIDE) x = U(g, -1000, -1);
    break;
  case HRUN: runshape(set, g, 320, 240, &x, &y, &a); break;
  case VRUN: runshape(set, g, 240, 320, &y, &x, &a); break;
  case SEG:
    if (set == SMALL) {
      x = U(g, 8, 311), y = U(g, 8, 231), a = x + U(g, -8, 8), b = y + U(g, -8, 8);
    } else if (set == LARGE) {
      y = U(g, 0, 239), b = U(g, 0, 239), x = U(g, 0, 9), a = U(g, 310, 319);
      if (flip) x = U(g, 0, 319), a = U(g, 0, 319), y = U(g, 0, 9), b = U(g, 230, 239);
    } else if (set == CLIPPED) {
      x = U(g, 0, 319), y = U(g, 0, 239);
      do a = U(g, -640, 959), b = U(g, -480, 719);
      while (a >= 0 && a < 320 && b >= 0 && b < 240);
    } else {
      x = U(g, -2000, -1), a = U(g, -2000, -1), y = U(g, -500, 739), b = U(g, -500, 739);
      if (flip) std::swap(x, y), std::swap(a, b);
    }
    if (flip && set != OUTSIDE) std::swap(x, a), std::swap(y, b);
    break;
  case RECT:
    if (set == SMALL) x = U(g, 0, 311), y = U(g, 0, 231), a = U(g, 0, 8), b = U(g, 0, 8);
    if (set == LARGE)
      x = U(g, 0, 19), y = U(g, 0, 19), a = U(g, 280, 319 - x), b = U(g, 200, 239 - y);
    if (set == CLIPPED) {
      y = U(g, -100, 239), b = U(g, 1, 300);
      if (flip) x = U(g, -200, -1), a = U(g, 201, 400);
      else x = U(g, 220, 319), a = U(g, 101, 400);
    }
    if (set == OUTSIDE) {
      x = U(g, -2000, -500), y = U(g, -100, 339), a = U(g, 0, 319), b = U(g, 0, 239);
      if (flip) std::swap(x, y);
    }
    break;
  case CIRC:
  case ELL:
    if (set == SMALL) x = U(g, 8, 311), y = U(g, 8, 231), a = U(g, 1, 8), b = U(g, 1, 8);
    if (set == LARGE && k == CIRC) x = U(g, 120, 200), y = 120, a = U(g, 100, 120);
    if (set == LARGE && k == ELL) {
      a = U(g, 100, 160), b = U(g, 80, 120);
      x = U(g, a - 1, 320 - a), y = U(g, b - 1, 240 - b);
    }
    if (set == CLIPPED) {
      x = U(g, -40, 40) + (flip ? 320 : 0), y = U(g, 0, 239);
      a = k == CIRC ? U(g, 50, 150) : U(g, 50, 300), b = U(g, 20, 200);
    }
    if (set == OUTSIDE) x = U(g, -3000, -700), y = U(g, -100, 339), a = U(g, 1, 320), b = U(g, 1, 240);
    if (set == OUTSIDE && k == CIRC) a = U(g, 1, 100);
    break;
  case FULL: break;
  }
  return p;
}

// The pre-generated shapes of one operation and set, the same on both sides;
// the random numbers follow the kind, so that the operations of one kind
// draw the same shapes.
const std::vector<Sample> &shapes(Op op, Kind k, int set) {
  static std::map<std::tuple<int, int, int>, std::vector<Sample>> made;
  std::vector<Sample> &v = made[{op, k, set}];
  if (v.empty()) {
    std::mt19937 g(1000 + (int)k * NSETS + set);
    demo_seed(1);
    for (int i = 0; i < NSHAPES; i++) v.push_back(set == DEMO ? demoshape(op, k) : shape(op, k, set, g));
  }
  return v;
}
