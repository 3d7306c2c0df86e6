// The clipping every target's blits share, SDL 1.2's SDL_UpperBlit step by
// step (cut), and the library's own blit of 16-bit surfaces of one format
// without key or alpha (zeb_blit16), which SDL's blitter reaches only
// through a call, a lock and a copy function per blit: several times a
// memcpy of the rows for a sprite. It keeps SDL 1.2's rules exactly: the
// corners are 16-bit and wrap as SDL_Rect's fields do, the source's own
// clipping rectangle plays no part, and a blit onto itself copies as
// SDL 1.2's overlapping copy does, as if from a copy of the source. What
// it does not do (other formats, keys, alpha, a surface that needs a lock
// or that SDL has run-length encoded) it leaves to SDL.
#include "internal.h"

#include <cstring>

void zeb_cutsource(const SDL_Surface *src, blitcut *c) {
  if (c->sx < 0) c->w += c->sx, c->x = (Sint16)(c->x - c->sx), c->sx = 0;
  if (src->w - c->sx < c->w) c->w = src->w - c->sx;
  if (c->sy < 0) c->h += c->sy, c->y = (Sint16)(c->y - c->sy), c->sy = 0;
  if (src->h - c->sy < c->h) c->h = src->h - c->sy;
}

bool zeb_cutblit(const SDL_Surface *src, const SDL_Rect *sr, const SDL_Surface *dst, const SDL_Rect *d, blitcut *c) {
  blitcut b = {0, 0, (Sint16)d->x, (Sint16)d->y, src->w, src->h};
  if (sr) {
    b = {(Sint16)sr->x, (Sint16)sr->y, b.x, b.y, (Uint16)sr->w, (Uint16)sr->h};
    zeb_cutsource(src, &b);
  }
  const SDL_Rect &k = dst->clip_rect;
  int dx = k.x - b.x;
  if (dx > 0) b.w -= dx, b.x = (Sint16)(b.x + dx), b.sx += dx;
  dx = b.x + b.w - k.x - k.w;
  if (dx > 0) b.w -= dx;
  int dy = k.y - b.y;
  if (dy > 0) b.h -= dy, b.y = (Sint16)(b.y + dy), b.sy += dy;
  dy = b.y + b.h - k.y - k.h;
  if (dy > 0) b.h -= dy;
  *c = b;
  return b.w > 0 && b.h > 0;
}

// Whether SDL 1.2 would blit src to dst as a plain copy of 16-bit values
// that the library can make itself: both 2 bytes a pixel with the same
// masks, the source without key or alpha, neither locked nor needing a lock
// (a hardware or run-length encoded surface), both with pixels.
static bool plain16(const SDL_Surface *src, const SDL_Surface *dst) {
  const SDL_PixelFormat *a = src->format;
  const SDL_PixelFormat *b = dst->format;
  if (!ok16(src) || !ok16(dst) || a->Rmask != b->Rmask || a->Gmask != b->Gmask || a->Bmask != b->Bmask ||
      a->Amask != b->Amask || (src->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL)))
    return false;
  return !surfaces_lock || (!SDL_MUSTLOCK(src) && !SDL_MUSTLOCK(dst) && !src->locked && !dst->locked);
}

// Copies n pixels from in to out (apart): with wasm SIMD, 16 bytes a step,
// the last step ending at the row's end (emscripten's memcpy moves short
// rows a word at a time); elsewhere the C library's memcpy.
static inline void copyrow(Uint8 *out, const Uint8 *in, size_t n) {
#ifdef __wasm_simd128__
  if (n < 8) {
    memcpy(out, in, 2 * n);
    return;
  }
  size_t last = 2 * n - 16;
  for (size_t i = 0; i < last; i += 16) wasm_v128_store(out + i, wasm_v128_load(in + i));
  wasm_v128_store(out + last, wasm_v128_load(in + last));
#else
  memcpy(out, in, 2 * n);
#endif
}

bool zeb_blit16(SDL_Surface *src, SDL_Rect *sr, SDL_Surface *dst, SDL_Rect *d) {
  if (!plain16(src, dst)) return false;
  blitcut c;
  if (!zeb_cutblit(src, sr, dst, d, &c)) return true;
  ll from = src->pitch;
  ll to = dst->pitch;
  const Uint8 *in = (const Uint8 *)(row(src, c.sy) + c.sx);
  Uint8 *out = (Uint8 *)(row(dst, c.y) + c.x);
  size_t n = (size_t)c.w;
  if (src != dst) {
    for (int r = 0; r < c.h; r++, in += from, out += to) copyrow(out, in, n);
  } else if (out < in) {  // rows first to last: no row is written before it is read
    for (int r = 0; r < c.h; r++, in += from, out += to) memmove(out, in, 2 * n);
  } else {
    in += (c.h - 1) * from;
    out += (c.h - 1) * to;
    for (int r = 0; r < c.h; r++, in -= from, out -= to) memmove(out, in, 2 * n);
  }
  return true;
}
