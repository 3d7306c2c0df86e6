// The library's own blit of 16-bit surfaces of one format without key or
// alpha (zeb_blit16), after the clipping every target's blits share and the
// test for such a blit (zeb_cutblit and zeb_plain16 in internal.h, inline
// in every blit), which SDL's blitter reaches only through a call, a lock
// and a copy function per blit: several times a memcpy of the rows for a
// sprite. It keeps SDL 1.2's rules exactly (the cut's own are in
// internal.h): a blit onto itself copies as SDL 1.2's overlapping copy
// does, as if from a copy of the source. What it does not do (other
// formats, keys, alpha, a surface that needs a lock or that SDL has
// run-length encoded) it leaves to SDL.
#include "internal.h"

#include <cstring>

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

void zeb_blit16(SDL_Surface *src, SDL_Surface *dst, const blitcut *c) {
  ll from = src->pitch;
  ll to = dst->pitch;
  const Uint8 *in = (const Uint8 *)(row(src, c->sy) + c->sx);
  Uint8 *out = (Uint8 *)(row(dst, c->y) + c->x);
  size_t n = (size_t)c->w;
  int h = c->h;
  if (src != dst) {
    for (int r = 0; r < h; r++, in += from, out += to) copyrow(out, in, n);
  } else if (out < in) {  // rows first to last: no row is written before it is read
    for (int r = 0; r < h; r++, in += from, out += to) memmove(out, in, 2 * n);
  } else {
    in += (h - 1) * from;
    out += (h - 1) * to;
    for (int r = 0; r < h; r++, in -= from, out -= to) memmove(out, in, 2 * n);
  }
}
