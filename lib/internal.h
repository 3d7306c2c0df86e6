// Private to the library: what its sources share, the pixel primitives and
// the filled shapes' row table that the drawing files inline, and
// (target.h) what the targets do differently. Invariant: every public
// drawing call checks ok16() first; the helpers then clip with 64-bit
// coordinates, so no sum of int arguments can overflow and every store
// lies inside the surface.
#ifndef ZEB_INTERNAL_H
#define ZEB_INTERNAL_H

#include "target.h"
#include "zeb.h"

#include <cstdint>
#include <cwchar>

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

typedef long long ll;

// fileExists(path), with SDL's error set to say so when the file does not
// open: every null a loader returns leaves SDL_GetError() telling why.
bool zeb_readable(const char *path);

// The largest picture a loader decodes and a label may be (zeb.h,
// docs/API.md): SIDE pixels each way, the widest that SDL 1.2's 16-bit pitch
// holds at the 32 bits per pixel most readers decode to, and PIXELS in all,
// four screens.
static const ll SIDE = 16383;
static const ll PIXELS = 4 * 320 * 240;

// Why surface_load refuses a picture: past those limits, or of a type or
// header SDL_image 1.2 does not survive (the web refuses the same types).
static const char *const TOOBIG = "not 1 to 16383 pixels a side and 307200 in all";
static const char *const UNSAFE = "an image SDL_image 1.2 cannot load safely";

// Says in SDL's error why surface_load refuses the image at path.
void zeb_refused(const char *path, const char *why);

// How the font in use makes labels: the built-in font's calls (font.cpp) or
// a font file's through SDL_ttf (surface.cpp), chosen by zeb_setfont_builtin
// and setfont; null before either. label gives str (Latin-1, or UTF-8 when
// utf8) at size in colour as a label, measure its size into w and h (false
// where label gives null for another reason than ""); both take a str that
// is not null and set SDL's error when they fail.
struct zeb_fontcalls {
  SDL_Surface *(*label)(const char *str, int size, int colour, bool utf8);
  bool (*measure)(const char *str, int size, bool utf8, int *w, int *h);
};
extern const zeb_fontcalls *zeb_font;

// str read as UTF-8 as zero-ended 16-bit characters (malloc'd), each
// ill-formed part and each character above U+FFFD as U+FFFD; null with
// SDL's error set when memory runs out.
Uint16 *zeb_ucs2(const char *str);

// A colour's 5-bit fields as SDL_ttf's 8-bit components.
static inline SDL_Color zeb_ink(int colour) {
  SDL_Color c = {(Uint8)(((colour >> 11) & 31) * 8), (Uint8)(((colour >> 6) & 31) * 8), (Uint8)((colour & 31) * 8), 0};
  return c;
}

// A zeroed w x h label in the form of SDL_ttf's solid ones: 8 bits a pixel,
// palette entry 0 the complement of the ink fg and 1 the ink, keyed on 0;
// null with SDL's error set.
SDL_Surface *zeb_label(int w, int h, SDL_Color fg);

// The most an effect may take (see zeb.h), in bytes: as the mixer's loaders
// decode it whole at its own rate, channels and sample size, and again
// converted to the mixer's 44100 Hz stereo at 8 bits.
static const ll EFFECT = 1 << 22;

// Whether an effect of frames frames, of channels samples of bytes each, at
// rate (at least 2756, see sound.cpp's fmtok) takes at most EFFECT both ways.
bool zeb_effectfits(ll frames, ll channels, ll bytes, ll rate);

// Closes the fonts that text() keeps open; zeb_terminate calls it.
void zeb_closefonts(void);
// Halts the music and frees every track music_load made; zeb_terminate calls it.
void zeb_freetracks(void);

// A blit cut to its surfaces: w x h pixels from (sx, sy) of the source to
// (x, y) of the destination.
struct blitcut {
  int sx;
  int sy;
  int x;
  int y;
  int w;
  int h;
};

// Makes the blit cut to c (zeb_cutblit, below) of src to dst, a plain copy
// of 16-bit values (zeb_plain16, below), as SDL 1.2 makes it.
void zeb_blit16(SDL_Surface *src, SDL_Surface *dst, const blitcut *c);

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

// An SDL rectangle keeping the low 16 bits of each int.
static inline SDL_Rect rect(int x, int y, int w, int h) {
  SDL_Rect r = {(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h};
  return r;
}

// True for a surface whose pixels can be drawn: 2 bytes each.
static inline bool ok16(const SDL_Surface *s) {
  return s && s->format && s->format->BytesPerPixel == 2 && s->pixels;
}

// The first pixel of row y.
static inline Uint16 *row(const SDL_Surface *s, ll y) {
  return (Uint16 *)((Uint8 *)s->pixels + (int)y * (int)s->pitch);
}

// Cuts the source rectangle (sx, sy, w, h) to src as SDL_UpperBlit does,
// moving the destination corner (x, y), 16-bit as SDL_Rect's fields, by
// what it cuts off the left and the top.
static inline void zeb_cutsource(const SDL_Surface *src, int &sx, int &sy, int &w, int &h, Sint16 &x, Sint16 &y) {
  if (sx < 0) w += sx, x = (Sint16)(x - sx), sx = 0;
  if (src->w - sx < w) w = src->w - sx;
  if (sy < 0) h += sy, y = (Sint16)(y - sy), sy = 0;
  if (src->h - sy < h) h = src->h - sy;
}

// Cuts the blit of src's rectangle sr (null: all of it) to d's corner on
// dst as SDL 1.2's SDL_UpperBlit does, step by step (the corners 16-bit,
// wrapping as SDL_Rect's fields do; the source's own clipping rectangle
// plays no part); false when nothing is left. Inline, so that a blit keeps
// the cut in registers.
static inline bool zeb_cutblit(const SDL_Surface *src, const SDL_Rect *sr, const SDL_Surface *dst,
                               const SDL_Rect *d, blitcut *c) {
  Sint16 x = (Sint16)d->x;
  Sint16 y = (Sint16)d->y;
  int sx = 0;
  int sy = 0;
  int w = src->w;
  int h = src->h;
  if (sr) {
    sx = (Sint16)sr->x;
    sy = (Sint16)sr->y;
    w = (Uint16)sr->w;
    h = (Uint16)sr->h;
    zeb_cutsource(src, sx, sy, w, h, x, y);
  }
  const SDL_Rect &k = dst->clip_rect;
  int dx = k.x - x;
  if (dx > 0) w -= dx, x = (Sint16)(x + dx), sx += dx;
  dx = x + w - k.x - k.w;
  if (dx > 0) w -= dx;
  int dy = k.y - y;
  if (dy > 0) h -= dy, y = (Sint16)(y + dy), sy += dy;
  dy = y + h - k.y - k.h;
  if (dy > 0) h -= dy;
  *c = {sx, sy, x, y, w, h};
  return w > 0 && h > 0;
}

// Whether SDL 1.2 would blit src to dst as a plain copy of 16-bit values
// that the library can make itself: both 2 bytes a pixel with the same
// masks, the source without key or alpha, neither locked nor needing a lock
// (a hardware or run-length encoded surface), both with pixels.
static inline bool zeb_plain16(const SDL_Surface *src, const SDL_Surface *dst) {
  if (src->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL)) return false;  // first: a keyed blit's one test
  if (!ok16(src) || !ok16(dst)) return false;
  const SDL_PixelFormat *a = src->format;
  const SDL_PixelFormat *b = dst->format;
  if (a->Rmask != b->Rmask || a->Gmask != b->Gmask || a->Bmask != b->Bmask || a->Amask != b->Amask) return false;
  return !surfaces_lock || (!SDL_MUSTLOCK(src) && !SDL_MUSTLOCK(dst) && !src->locked && !dst->locked);
}

// Sets one pixel when it lies on the surface.
static inline void put(SDL_Surface *s, ll x, ll y, int c) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
  row(s, y)[x] = (Uint16)c;
}

// Sets n pixels from p. With wasm SIMD (the web library is built with
// -msimd128, which defines __wasm_simd128__): runs of 8 or more as 16-byte
// stores, the first unaligned and the rest from the next 16-byte boundary,
// four a step on long runs, the last one ending at the run's end and
// overlapping the one before (emscripten's wmemset stores 4 bytes a step).
// Elsewhere: short runs one by one, longer ones four at a time once p is
// 8-byte aligned, long ones as pairs of pixels through the C library's
// wmemset (wchar_t is 32 bits here), which stores as wide as the processor
// allows.
static inline void fill(Uint16 *p, ll n, Uint16 c) {
#ifdef __wasm_simd128__
  if (n < 8) {
    for (; n > 0; n--) *p++ = c;
    return;
  }
  v128_t q = wasm_i16x8_splat((int16_t)c);
  Uint16 *last = p + n - 8;
  if (n >= 16) {
    wasm_v128_store(p, q);
    p = (Uint16 *)(((uintptr_t)p + 16) & ~(uintptr_t)15);
  }
  for (; p + 32 <= last; p += 32) {
    wasm_v128_store(p, q);
    wasm_v128_store(p + 8, q);
    wasm_v128_store(p + 16, q);
    wasm_v128_store(p + 24, q);
  }
  for (; p < last; p += 8) wasm_v128_store(p, q);
  wasm_v128_store(last, q);
#else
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
#endif
}

// Sets (x + k, y) for 0 <= k < n: the same pixels as n single plots.
static inline void run(SDL_Surface *s, ll x, ll y, ll n, int c) {
  if (y < 0 || y >= s->h) return;
  ll a = x < 0 ? 0 : x;
  ll b = x + n < s->w ? x + n : s->w;
  if (a < b) fill(row(s, y) + a, b - a, (Uint16)c);
}

// Sets (x, y + k) for 0 <= k < n.
static inline void vrun(SDL_Surface *s, ll x, ll y, ll n, int c) {
  if (x < 0 || x >= s->w) return;
  ll a = y < 0 ? 0 : y;
  ll b = y + n < s->h ? y + n : s->h;
  ll pitch = s->pitch;  // read once: a pixel store might alias it
  if (a < b) {
    Uint8 *p = (Uint8 *)(row(s, a) + x);
    Uint8 *end = p + (b - a) * pitch;
    for (; p != end; p += pitch) *(Uint16 *)p = (Uint16)c;
  }
}

// The row table of the filled shapes symmetric about a column cx. Such a
// shape is the union of runs cx - m .. cx + m, so each row ends up covering
// its widest run: a filled form notes the widest half-width of every row it
// may reach, in a table of up to ROWS rows from row y0, then draws each row
// once. Where more rows are reachable (a taller surface) the runs are drawn
// as they come.
static const int ROWS = 2048;

// Notes the run cx - m .. cx + m of row y: widens its table entry, or draws
// it without a table.
static inline void mark(SDL_Surface *s, int *w, ll y0, ll n, ll cx, ll y, ll m, int c) {
  if (!w) run(s, cx - m, y, 2 * m + 1, c);
  else if (y >= y0 && y < y0 + n && m > w[y - y0]) w[y - y0] = (int)m;
}

// The table for rows y0 .. y1 of the surface, all empty (-1); null if the
// rows do not fit it.
static inline int *table(int *w, ll y0, ll y1) {
  if (y1 - y0 >= ROWS) return NULL;
  for (ll y = y0; y <= y1; y++) w[y - y0] = -1;
  return w;
}

// Draws the noted rows.
static inline void rows(SDL_Surface *s, int *w, ll y0, ll n, ll cx, int c) {
  for (ll i = 0; w && i < n; i++)
    if (w[i] >= 0) run(s, cx - w[i], y0 + i, 2 * (ll)w[i] + 1, c);
}

#endif

