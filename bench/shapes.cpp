// The benchmarks' shape sets and our operations on them.
#include "shapes.h"

#include <cstdlib>
#include <map>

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
  Uint32 r = (c >> 11 & 31) << 3, g = (c >> 5 & 63) << 2, b = (c & 31) << 3;
  return r << 24 | g << 16 | b << 8 | 255;
}

// One frame's shape the way the desktop demo picks it: colour, then geometry.
Shape demoshape(Kind k) {
  Shape s = {0, 0, 0, 0, 0, 0};
  int r = rand() % 255, g = rand() % 255, b = rand() % 255;
  s.c = rgb(r, g, b);
  int *v[4] = {&s.x, &s.y, &s.a, &s.b};
  for (int i = 0; i < 4 && moduli[k][i]; i++) *v[i] = rand() % moduli[k][i];
  s.rgba = rgba(s.c);
  return s;
}

int U(std::mt19937 &g, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); }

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
// surface, ones that reach past an edge, and ones wholly off it.
static Shape shape(Kind k, int set, std::mt19937 &g) {
  Shape s = {0, 0, 0, 0, rgb(U(g, 0, 254), U(g, 0, 254), U(g, 0, 254)), 0};
  s.rgba = rgba(s.c);
  bool flip = U(g, 0, 1);
  switch (k) {
  case PT:
    s.x = U(g, -320, 639), s.y = U(g, -240, 479);
    if (set == OUTSIDE) s.x = U(g, -1000, -1);
    break;
  case HRUN: runshape(set, g, 320, 240, &s.x, &s.y, &s.a); break;
  case VRUN: runshape(set, g, 240, 320, &s.y, &s.x, &s.a); break;
  case SEG:
    if (set == SMALL) {
      s.x = U(g, 8, 311), s.y = U(g, 8, 231), s.a = s.x + U(g, -8, 8), s.b = s.y + U(g, -8, 8);
    } else if (set == LARGE) {
      s.y = U(g, 0, 239), s.b = U(g, 0, 239), s.x = U(g, 0, 9), s.a = U(g, 310, 319);
      if (flip) s.x = U(g, 0, 319), s.a = U(g, 0, 319), s.y = U(g, 0, 9), s.b = U(g, 230, 239);
    } else if (set == CLIPPED) {
      s.x = U(g, 0, 319), s.y = U(g, 0, 239);
      do s.a = U(g, -640, 959), s.b = U(g, -480, 719);
      while (s.a >= 0 && s.a < 320 && s.b >= 0 && s.b < 240);
    } else {
      s.x = U(g, -2000, -1), s.a = U(g, -2000, -1), s.y = U(g, -500, 739), s.b = U(g, -500, 739);
      if (flip) std::swap(s.x, s.y), std::swap(s.a, s.b);
    }
    if (flip && set != OUTSIDE) std::swap(s.x, s.a), std::swap(s.y, s.b);
    break;
  case RECT:
    if (set == SMALL) s.x = U(g, 0, 311), s.y = U(g, 0, 231), s.a = U(g, 0, 8), s.b = U(g, 0, 8);
    if (set == LARGE)
      s.x = U(g, 0, 19), s.y = U(g, 0, 19), s.a = U(g, 280, 319 - s.x), s.b = U(g, 200, 239 - s.y);
    if (set == CLIPPED) {
      s.y = U(g, -100, 239), s.b = U(g, 1, 300);
      if (flip) s.x = U(g, -200, -1), s.a = U(g, 201, 400);
      else s.x = U(g, 220, 319), s.a = U(g, 101, 400);
    }
    if (set == OUTSIDE) {
      s.x = U(g, -2000, -500), s.y = U(g, -100, 339), s.a = U(g, 0, 319), s.b = U(g, 0, 239);
      if (flip) std::swap(s.x, s.y);
    }
    break;
  case CIRC:
  case ELL:
    if (set == SMALL) s.x = U(g, 8, 311), s.y = U(g, 8, 231), s.a = U(g, 1, 8), s.b = U(g, 1, 8);
    if (set == LARGE && k == CIRC) s.x = U(g, 120, 200), s.y = 120, s.a = U(g, 100, 120);
    if (set == LARGE && k == ELL) {
      s.a = U(g, 100, 160), s.b = U(g, 80, 120);
      s.x = U(g, s.a - 1, 320 - s.a), s.y = U(g, s.b - 1, 240 - s.b);
    }
    if (set == CLIPPED) {
      s.x = U(g, -40, 40) + (flip ? 320 : 0), s.y = U(g, 0, 239);
      s.a = k == CIRC ? U(g, 50, 150) : U(g, 50, 300), s.b = U(g, 20, 200);
    }
    if (set == OUTSIDE) s.x = U(g, -3000, -700), s.y = U(g, -100, 339), s.a = U(g, 1, 320), s.b = U(g, 1, 240);
    if (set == OUTSIDE && k == CIRC) s.a = U(g, 1, 100);
    break;
  case FULL: break;
  }
  return s;
}

// The pre-generated shapes of one kind and set, the same on both sides.
const std::vector<Shape> &shapes(Kind k, int set) {
  static std::map<int, std::vector<Shape>> made;
  std::vector<Shape> &v = made[(int)k * NSETS + set];
  if (v.empty()) {
    std::mt19937 g(1000 + (int)k * NSETS + set);
    srand(1);
    for (int i = 0; i < NSHAPES; i++) v.push_back(set == DEMO ? demoshape(k) : shape(k, set, g));
  }
  return v;
}

const Op ops[] = {
    {"plot", PT, [](SDL_Surface *s, const Shape &p) { plot(s, p.x, p.y, p.c); }},
    {"hline", HRUN, [](SDL_Surface *s, const Shape &p) { hline(s, p.x, p.y, p.a, p.c); }},
    {"vline", VRUN, [](SDL_Surface *s, const Shape &p) { vline(s, p.x, p.y, p.a, p.c); }},
    {"line", SEG, [](SDL_Surface *s, const Shape &p) { line(s, p.x, p.y, p.a, p.b, p.c); }},
    {"box", RECT, [](SDL_Surface *s, const Shape &p) { box(s, p.x, p.y, p.a, p.b, p.c); }},
    {"bar", RECT, [](SDL_Surface *s, const Shape &p) { bar(s, p.x, p.y, p.a, p.b, p.c); }},
    {"circle", CIRC, [](SDL_Surface *s, const Shape &p) { circle(s, p.x, p.y, p.a, p.c); }},
    {"fillcircle", CIRC, [](SDL_Surface *s, const Shape &p) { fillcircle(s, p.x, p.y, p.a, p.c); }},
    {"ellipse", ELL, [](SDL_Surface *s, const Shape &p) { ellipse(s, p.x, p.y, p.a, p.b, p.c); }},
    {"fillellipse", ELL, [](SDL_Surface *s, const Shape &p) { fillellipse(s, p.x, p.y, p.a, p.b, p.c); }},
    {"cls", FULL, [](SDL_Surface *s, const Shape &p) { cls(s, p.c); }},
};
const int nops = sizeof ops / sizeof ops[0];
