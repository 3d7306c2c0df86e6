// Reference drawing, one plot per pixel in the order the steps give them.
#include "oracle.h"

#include "zeb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ora {

void plot(SDL_Surface *s, int x, int y, int c) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
  int at = y * (int)(Uint16)s->pitch + 2 * x;
  *(Uint16 *)((Uint8 *)s->pixels + at) = (Uint16)c;
}

int point(SDL_Surface *s, int x, int y) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  int at = y * (int)(Uint16)s->pitch + 2 * x;
  return *(Uint16 *)((Uint8 *)s->pixels + at);
}

void hline(SDL_Surface *s, int x, int y, int n, int c) {
  for (int k = 0; k < n; k++) ora::plot(s, x + k, y, c);
}

void vline(SDL_Surface *s, int x, int y, int n, int c) {
  for (int k = 0; k < n; k++) ora::plot(s, x, y + k, c);
}

void box(SDL_Surface *s, int x, int y, int w, int h, int c) {
  for (int k = 0; k <= w; k++) {
    ora::plot(s, x + k, y, c);
    ora::plot(s, x + k, y + h, c);
  }
  for (int k = 0; k <= h; k++) {
    ora::plot(s, x, y + k, c);
    ora::plot(s, x + w, y + k, c);
  }
}

#ifdef ZEB_HANDHELD
// Handheld: the quotient, the product and the sum each rounded to double.
double slope(int dy, int dx) { return (double)dy / (double)dx; }

int offset(double slope, int k, bool steep) {
  double t = steep ? (double)k / slope : slope * (double)k;
  double sum = t + 0.5;
  return (int)std::floor(sum);
}
#else
// Desktop: x87 extended (64-bit significand) throughout; only the slope is
// stored as a double.
double slope(int dy, int dx) {
  long double q = (long double)dy / (long double)dx;
  return (double)q;
}

int offset(double slope, int k, bool steep) {
  long double t = steep ? (long double)k / (long double)slope : (long double)slope * (long double)k;
  long double sum = t + 0.5L;
  return (int)std::floor(sum);
}
#endif

void line(SDL_Surface *s, int x1, int y1, int x2, int y2, int c) {
  int dx = x2 - x1, dy = y2 - y1;
  if (dx == 0 && dy == 0) {
    ora::plot(s, x1, y1, c);
    return;
  }
  double m = slope(dy, dx);
  if (std::abs(dx) >= std::abs(dy)) {
    int step = x1 > x2 ? -1 : 1;
    for (int x = x1; x != x2 + step; x += step) ora::plot(s, x, y1 + offset(m, x - x1, false), c);
  } else {
    int step = y1 > y2 ? -1 : 1;
    for (int y = y1; y != y2 + step; y += step) ora::plot(s, x1 + offset(m, y - y1, true), y, c);
  }
}

// The four points of one circle or ellipse step, or the two runs between them.
static void four(SDL_Surface *s, int cx, int cy, int X, int Y, int c, bool fill) {
  if (fill) {
    ora::hline(s, cx - X, cy + Y, 2 * X + 1, c);
    ora::hline(s, cx - X, cy - Y, 2 * X + 1, c);
  } else {
    ora::plot(s, cx + X, cy + Y, c);
    ora::plot(s, cx + X, cy - Y, c);
    ora::plot(s, cx - X, cy + Y, c);
    ora::plot(s, cx - X, cy - Y, c);
  }
}

// Bresenham with five 16-bit counters; every sum is cut back to 16 bits.
static void circ(SDL_Surface *s, int cx, int cy, int r, int c, bool fill) {
  int r16 = (int16_t)r;  // only the low 16 bits of the radius reach the counters
  int16_t u = 0, v = (int16_t)(r16 - 1), d = (int16_t)(3 - 2 * r16), p = (int16_t)(10 - 4 * r16), q = 6;
  while (u <= v) {
    four(s, cx, cy, u, v, c, fill);
    four(s, cx, cy, v, u, c, fill);
    if (d >= 0) {
      d = (int16_t)(d + p);
      p = (int16_t)(p + 8);
      v = (int16_t)(v - 1);
    } else {
      d = (int16_t)(d + q);
      p = (int16_t)(p + 4);
    }
    q = (int16_t)(q + 4);
    u = (int16_t)(u + 1);
  }
}

void circle(SDL_Surface *s, int cx, int cy, int r, int c) { circ(s, cx, cy, r, c, false); }
void fillcircle(SDL_Surface *s, int cx, int cy, int r, int c) { circ(s, cx, cy, r, c, true); }

// One region of the ellipse with counters of type I: V, the distance along
// the axis of radius q, grows on every step, and U, along the axis of radius
// p, falls from p - 1 when the error says so. The first region has U across
// (p = a, q = b); the second is the same steps with the axes swapped
// (p = b, q = a), U down and V across.
template <class I>
static void region(SDL_Surface *s, int cx, int cy, int p, int q, int c, bool fill, bool swap) {
  I rp = p, rq = q;
  I P = 2 * rp * rp, Q = 2 * rq * rq;
  I U = rp - 1, V = 0, CU = rq * rq * (1 - 2 * rp), CV = rp * rp, E = 0, SU = Q * rp, SV = 0;
  while (SU > SV) {
    if (swap) four(s, cx, cy, (int)V, (int)U, c, fill);
    else four(s, cx, cy, (int)U, (int)V, c, fill);
    V = V + 1;
    SV = SV + P;
    E = E + CV;
    CV = CV + P;
    if (2 * E + CU > 0) {
      U = U - 1;
      SU = SU - Q;
      E = E + CU;
      CU = CU + Q;
    }
  }
}

template <class I>
static void ell(SDL_Surface *s, int cx, int cy, int a, int b, int c, bool fill) {
  region<I>(s, cx, cy, a, b, c, fill, false);
  region<I>(s, cx, cy, b, a, c, fill, true);
}

void ellipse(SDL_Surface *s, int cx, int cy, int a, int b, int c) { ell<int32_t>(s, cx, cy, a, b, c, false); }
void fillellipse(SDL_Surface *s, int cx, int cy, int a, int b, int c) { ell<int32_t>(s, cx, cy, a, b, c, true); }
void elw(SDL_Surface *s, int cx, int cy, int a, int b, int c, bool fill) { ell<int64_t>(s, cx, cy, a, b, c, fill); }

}  // namespace ora

Surf surf16(int w, int h, int fill) {
  Surf s(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0));
  if (!s) abort();
  SDL_FillRect(s.get(), NULL, fill);
  return s;
}

Pixels lit(SDL_Surface *s) {
  Pixels out;
  for (int y = 0; y < s->h; y++)
    for (int x = 0; x < s->w; x++)
      if (ora::point(s, x, y)) out.insert({x, y});
  return out;
}

bool same(SDL_Surface *a, SDL_Surface *b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; y++)
    if (memcmp((Uint8 *)a->pixels + y * a->pitch, (Uint8 *)b->pixels + y * b->pitch, 2 * a->w)) return false;
  return true;
}

Pixels rect(int x0, int x1, int y0, int y1) {
  Pixels out;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) out.insert({x, y});
  return out;
}

Pixels operator|(Pixels a, const Pixels &b) {
  a.insert(b.begin(), b.end());
  return a;
}

void ora_draw(SDL_Surface *s, const Shape &sh, int c) {
  const int *a = sh.a;
  bool fill = sh.op == FILLELLIPSE;
  switch (sh.op) {
    case PLOT: ora::plot(s, a[0], a[1], c); break;
    case HLINE: ora::hline(s, a[0], a[1], a[2], c); break;
    case VLINE: ora::vline(s, a[0], a[1], a[2], c); break;
    case LINE: ora::line(s, a[0], a[1], a[2], a[3], c); break;
    case BOX: ora::box(s, a[0], a[1], a[2], a[3], c); break;
    case CIRCLE: ora::circle(s, a[0], a[1], a[2], c); break;
    case FILLCIRCLE: ora::fillcircle(s, a[0], a[1], a[2], c); break;
    case ELLIPSE:
    case FILLELLIPSE:
      if (std::abs((long long)a[2]) <= 700 && std::abs((long long)a[3]) <= 700)
        (fill ? ora::fillellipse : ora::ellipse)(s, a[0], a[1], a[2], a[3], c);
      else if (std::abs((long long)a[2]) <= 65536 && std::abs((long long)a[3]) <= 65536)
        ora::elw(s, a[0], a[1], a[2], a[3], c, fill);
      break;
    default: ADD_FAILURE() << "no reference drawing for " << str(sh);
  }
}

void ora_blit(SDL_Surface *dst, const Shape &sh, SDL_Surface *src, bool keyed) {
  const int *a = sh.a;
  bool whole = sh.op == PASTE || sh.op == PASTE_FLIP;
  int flip = sh.op == PASTE_FLIP ? a[2] : sh.op == BLT_FLIP ? a[6] : 0;
  int x = (int16_t)a[0], y = (int16_t)a[1];
  int sx = whole ? 0 : (int16_t)a[2], sy = whole ? 0 : (int16_t)a[3];
  int w = whole ? src->w : (uint16_t)a[4], h = whole ? src->h : (uint16_t)a[5];
  int u0 = std::max(sx, 0), u1 = std::min(sx + w, src->w);
  int v0 = std::max(sy, 0), v1 = std::min(sy + h, src->h);
  int cx = (int16_t)(x + u0 - sx), cy = (int16_t)(y + v0 - sy);  // the taken part's corner on dst
  const SDL_Rect &k = dst->clip_rect;
  for (int v = v0; v < v1; v++)
    for (int u = u0; u < u1; u++) {
      int px = cx + (flip & ZEB_FLIP_X ? u1 - 1 - u : u - u0);
      int py = cy + (flip & ZEB_FLIP_Y ? v1 - 1 - v : v - v0);
      if (px < k.x || py < k.y || px >= k.x + k.w || py >= k.y + k.h) continue;
      const Uint8 *p = (const Uint8 *)src->pixels + v * src->pitch;
      int c = src->format->BytesPerPixel == 1 ? p[u] : ((const Uint16 *)p)[u];
      if (keyed && c == 0) continue;
      if (src->format->BytesPerPixel == 1) {
        const SDL_Color &e = src->format->palette->colors[c];
        c = (e.r >> 3) << 11 | (e.g >> 2) << 5 | e.b >> 3;
      }
      ora::plot(dst, px, py, c);
    }
}
