// Private to the library: what its sources share, the pixel primitives that
// the drawing files inline. Invariant: every public drawing call checks
// ok16() first; the helpers then clip with 64-bit coordinates, so no sum of
// int arguments can overflow and every store lies inside the surface.
#ifndef ZEB_INTERNAL_H
#define ZEB_INTERNAL_H

#include "zeb.h"

#include <cstdint>
#include <cwchar>

typedef long long ll;

// fileExists(path), with SDL's error set to say so when the file does not
// open: every null a loader returns leaves SDL_GetError() telling why.
bool readable(const char *path);

// A little-endian unsigned field of n bytes (n at most 4), as the loaders'
// header checks read them.
static inline Uint32 le(const Uint8 *p, int n) {
  Uint32 v = 0;
  while (n--) v = v << 8 | p[n];
  return v;
}

// A big-endian unsigned field of n bytes (n at most 4).
static inline Uint32 be(const Uint8 *p, int n) {
  Uint32 v = 0;
  for (int i = 0; i < n; i++) v = v << 8 | p[i];
  return v;
}

// True for a surface whose pixels can be drawn: 2 bytes each.
static inline bool ok16(const SDL_Surface *s) {
  return s && s->format && s->format->BytesPerPixel == 2 && s->pixels;
}

// The first pixel of row y.
static inline Uint16 *row(const SDL_Surface *s, ll y) {
  return (Uint16 *)((Uint8 *)s->pixels + (int)y * (int)s->pitch);
}

// Sets one pixel when it lies on the surface.
static inline void put(SDL_Surface *s, ll x, ll y, int c) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
  row(s, y)[x] = (Uint16)c;
}

// Sets n pixels from p: short runs one by one, longer ones four at a time
// once p is 8-byte aligned, long ones as pairs of pixels through the C
// library's wmemset (wchar_t is 32 bits here), which stores as wide as the
// processor allows.
static inline void fill(Uint16 *p, ll n, Uint16 c) {
  typedef uint64_t __attribute__((may_alias)) quad;
  static_assert(sizeof(wchar_t) == 4, "wmemset stores pairs of pixels");
  if (n < 16) {
    for (; n > 0; n--) *p++ = c;
  } else if (n < 64) {
    for (; (uintptr_t)p & 7; n--) *p++ = c;
    for (uint64_t q = c * 0x0001000100010001ull; n >= 4; n -= 4, p += 4) *(quad *)p = q;
    for (; n > 0; n--) *p++ = c;
  } else {
    if ((uintptr_t)p & 2) *p++ = c, n--;
    wmemset((wchar_t *)p, (wchar_t)(c * 0x10001u), (size_t)(n / 2));
    if (n & 1) p[n - 1] = c;
  }
}

// Sets (x + k, y) for 0 <= k < n: the same pixels as n single plots.
static inline void run(SDL_Surface *s, ll x, ll y, ll n, int c) {
  if (y < 0 || y >= s->h) return;
  ll a = x < 0 ? 0 : x, b = x + n < s->w ? x + n : s->w;
  if (a < b) fill(row(s, y) + a, b - a, (Uint16)c);
}

// Sets (x, y + k) for 0 <= k < n.
static inline void vrun(SDL_Surface *s, ll x, ll y, ll n, int c) {
  if (x < 0 || x >= s->w) return;
  ll a = y < 0 ? 0 : y, b = y + n < s->h ? y + n : s->h;
  ll pitch = s->pitch;  // read once: a pixel store might alias it
  if (a < b)
    for (Uint8 *p = (Uint8 *)(row(s, a) + x), *end = p + (b - a) * pitch; p != end; p += pitch) *(Uint16 *)p = (Uint16)c;
}

#endif

