// The web target's surfaces: the library's own, in memory, as SDL 1.2 makes
// them (a 565 format or a palette of 256 colours, rows padded to 4 bytes,
// pixels zeroed), its own fills and blits with SDL 1.2's clipping and colour
// maps (a keyed sprite's rows with wasm SIMD, which the web library is
// always built with), and images decoded by the browser and converted to
// 565 as SDL 1.2 converts them.
//
// Emscripten's SDL 1.2 stand-in cannot hold them: its surfaces are 32-bit
// canvases whatever depth is asked, its colour keys do nothing and its blits
// are canvas copies. SDL_Rect there holds ints, where SDL 1.2's has 16-bit
// fields that wrap as a blit moves its corner, so blit() keeps the corner
// in 16 bits as SDL 1.2 does. A key is always pixel value 0 (the library
// keys nothing else): SDL_SRCCOLORKEY in the flags. Invariant: every
// surface of this file is one block (surface, format, palette) and its
// pixels.
#include "internal.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A surface with its format and palette in one block.
struct block {
  SDL_Surface s;
  SDL_PixelFormat f;
  SDL_Palette p;
  SDL_Color c[256];
};

SDL_Surface *zeb_newsurface(int w, int h, int bytes) {
  block *b = (block *)calloc(1, sizeof *b);
  int pitch = (w * bytes + 3) & ~3;
  void *pixels = w && h ? calloc((size_t)h, (size_t)pitch) : NULL;
  if (!b || (w && h && !pixels)) {
    free(b);
    free(pixels);
    SDL_OutOfMemory();
    return NULL;
  }
  SDL_PixelFormat &f = b->f;
  f.BitsPerPixel = (Uint8)(8 * bytes);
  f.BytesPerPixel = (Uint8)bytes;
  f.refcount = 1;
  if (bytes == 1) {
    f.format = SDL_PIXELFORMAT_INDEX8;
    b->p.ncolors = 256;
    b->p.colors = b->c;
    b->p.refcount = 1;
    f.palette = &b->p;
    f.Rloss = f.Gloss = f.Bloss = 8;
  } else {
    f.format = SDL_PIXELFORMAT_RGB565;
    f.Rmask = 0xF800;
    f.Gmask = 0x07E0;
    f.Bmask = 0x001F;
    f.Rloss = 3;
    f.Gloss = 2;
    f.Bloss = 3;
    f.Rshift = 11;
    f.Gshift = 5;
  }
  f.Aloss = 8;
  SDL_Surface &s = b->s;
  s.format = &f;
  s.w = w;
  s.h = h;
  s.pitch = pitch;
  s.pixels = pixels;
  s.clip_rect.w = w;
  s.clip_rect.h = h;
  s.refcount = 1;
  return &s;
}

void zeb_freesurface(SDL_Surface *s) {
  free(s->pixels);
  free(s);  // the block begins with the surface
}

void zeb_keyblack(SDL_Surface *s) { s->flags |= SDL_SRCCOLORKEY; }

// No surface of the web's is run-length encoded.
void zeb_keylabel(SDL_Surface *s) { zeb_keyblack(s); }

void zeb_fillrect(SDL_Surface *s, int x, int y, int w, int h, Uint32 c) {
  for (int r = y; r < y + h; r++) {
    Uint8 *p = (Uint8 *)s->pixels + r * s->pitch;
    if (s->format->BytesPerPixel == 1) memset(p + x, (int)(Uint8)c, (size_t)w);
    else fill((Uint16 *)p + x, w, (Uint16)c);
  }
}

// ---- blits ----

// The palette entry nearest to (r, g, b), the first of equals, as
// SDL_FindColor picks it.
static Uint8 nearest(const SDL_Palette *pal, int r, int g, int b) {
  unsigned best = ~0u;
  Uint8 pick = 0;
  for (int i = 0; i < pal->ncolors; i++) {
    int dr = pal->colors[i].r - r;
    int dg = pal->colors[i].g - g;
    int db = pal->colors[i].b - b;
    unsigned d = (unsigned)(dr * dr + dg * dg + db * db);
    if (d < best) {
      pick = (Uint8)i;
      if (d == 0) break;
      best = d;
    }
  }
  return pick;
}

// 565 from 8-bit channels, as SDL_MapRGB makes it.
static inline Uint16 pack(int r, int g, int b) { return (Uint16)((r >> 3) << 11 | (g >> 2) << 5 | b >> 3); }

// What each source value becomes on the destination, as SDL 1.2 maps it: a
// palette index through its colour (SDL_MapRGB, or the nearest colour of
// the destination's palette unless the palettes are the same); a 565 value
// onto a palette through the 3-3-2 colour cube's nearest colours, indexed
// by the value's top 3, 3 and 2 bits (SDL's dithered palette).
struct colourmap {
  int from;        // source bytes per pixel
  int to;          // destination bytes per pixel
  bool same;       // 8 to 8 with identical palettes, or 16 to 16: values copied
  Uint16 map[256]; // from a palette index, or (16 to 8) from a 3-3-2 code
};

static void mapping(const SDL_Surface *src, const SDL_Surface *dst, colourmap *m) {
  m->from = src->format->BytesPerPixel;
  m->to = dst->format->BytesPerPixel;
  const SDL_Palette *sp = src->format->palette;
  const SDL_Palette *dp = dst->format->palette;
  m->same = m->from == m->to && (m->from == 2 || !memcmp(sp->colors, dp->colors, 256 * sizeof(SDL_Color)));
  if (m->same) return;
  for (int i = 0; i < 256; i++) {
    if (m->from == 1) {
      const SDL_Color &c = sp->colors[i];
      m->map[i] = m->to == 2 ? pack(c.r, c.g, c.b) : nearest(dp, c.r, c.g, c.b);
    } else {
      int r = i & 0xE0;
      int g = (i << 3) & 0xE0;
      int b = i & 0x3;
      b |= b << 2;
      m->map[i] = nearest(dp, r | r >> 3 | r >> 6, g | g >> 3 | g >> 6, b | b << 4);
    }
  }
}

// The destination value of source value v.
static inline Uint16 mapped(const colourmap &m, Uint16 v) {
  if (m.same) return v;
  if (m.from == 1) return m.map[v];
  int r = (v >> 11 & 31) << 3;
  int g = (v >> 5 & 63) << 2;
  int b = (v & 31) << 3;
  return m.map[(r >> 5) << 5 | (g >> 5) << 2 | b >> 6];
}

// Copies the n pixels of in that are not the key onto out (apart, n at
// least 8), 8 a step with wasm SIMD: each step keeps out's pixels where
// in's are 0 and takes in's elsewhere. The last step ends at the row's end
// and so goes again over pixels of the one before, which is sound: where in
// is the key, out still holds its own pixel from before the row, and
// elsewhere in's pixel is taken again (in is not written, being apart).
static void keyrow(Uint16 *out, const Uint16 *in, int n) {
  v128_t key = wasm_i16x8_splat(0);
  int last = n - 8;
  for (int i = 0;; i += 8) {
    if (i > last) i = last;
    v128_t v = wasm_v128_load(in + i);
    wasm_v128_store(out + i, wasm_v128_bitselect(wasm_v128_load(out + i), v, wasm_i16x8_eq(v, key)));
    if (i == last) return;
  }
}

// Copies w x h pixels from (sx, sy) of src to (x, y) of dst, both inside,
// leaving out the key. The source is read from a copy when it is dst (as
// SDL 1.2's overlapping copy, or the library's copy of a keyed surface on
// the desktop, reads it). A keyed row of 8 or more 16-bit pixels copied as
// they are, a game's sprite, goes through keyrow; every other pixel through
// the loop here.
static void copy(SDL_Surface *src, int sx, int sy, SDL_Surface *dst, int x, int y, int w, int h) {
  colourmap m;
  mapping(src, dst, &m);
  bool keyed = src->flags & SDL_SRCCOLORKEY;
  int bytes = src->format->BytesPerPixel;
  bool wide = keyed && m.same && bytes == 2 && w >= 8;
  Uint8 *from = (Uint8 *)src->pixels + sy * src->pitch + sx * bytes;
  int pitch = src->pitch;
  Uint8 *kept = NULL;
  if (src == dst) {
    pitch = w * bytes;
    kept = (Uint8 *)malloc((size_t)h * pitch);
    if (!kept) return;
    for (int r = 0; r < h; r++) memcpy(kept + r * pitch, from + r * src->pitch, (size_t)pitch);
    from = kept;
  }
  for (int r = 0; r < h; r++) {
    const Uint8 *in = from + r * pitch;
    Uint8 *out = (Uint8 *)dst->pixels + (y + r) * dst->pitch + x * dst->format->BytesPerPixel;
    if (wide) {
      keyrow((Uint16 *)out, (const Uint16 *)in, w);
      continue;
    }
    for (int k = 0; k < w; k++) {
      Uint16 v = bytes == 1 ? in[k] : ((const Uint16 *)in)[k];
      if (keyed && v == 0) continue;
      Uint16 c = mapped(m, v);
      if (m.to == 1) out[k] = (Uint8)c;
      else ((Uint16 *)out)[k] = c;
    }
  }
  free(kept);
}

// SDL 1.2's SDL_UpperBlit (zeb_cutblit); a plain copy of 16-bit values as
// zeb_blit16 makes it on every target.
void zeb_blit(SDL_Surface *src, SDL_Rect *sr, SDL_Surface *dst, SDL_Rect *d) {
  blitcut c;
  if (!zeb_cutblit(src, sr, dst, d, &c)) return;
  if (zeb_plain16(src, dst))
    zeb_blit16(src, dst, &c);
  else if (src->pixels && dst->pixels)
    copy(src, c.sx, c.sy, dst, c.x, c.y, c.w, c.h);
}

// The rectangle's rows copied, with the key's flag and the palette.
SDL_Surface *zeb_cutout(SDL_Surface *src, const SDL_Rect *sr) {
  int n = src->format->BytesPerPixel;
  SDL_Surface *c = zeb_newsurface(sr->w, sr->h, n);
  if (!c) return NULL;
  c->flags |= src->flags & SDL_SRCCOLORKEY;
  if (n == 1) memcpy(c->format->palette->colors, src->format->palette->colors, 256 * sizeof(SDL_Color));
  for (int y = 0; y < sr->h; y++)
    memcpy((Uint8 *)c->pixels + y * c->pitch, (const Uint8 *)src->pixels + (sr->y + y) * src->pitch + sr->x * n,
           (size_t)sr->w * n);
  return c;
}

// ---- images ----

// Decodes the image file's bytes in the browser, without colour management:
// its RGBA pixels (malloc'd, the caller frees them) and its size, or null.
EM_ASYNC_JS(Uint8 *, zeb_web_decode, (const Uint8 *bytes, int n, int *w, int *h), {
  try {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + n)]);
    var bmp = await createImageBitmap(blob, {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    var c = new OffscreenCanvas(bmp.width, bmp.height);
    var x = c.getContext('2d');
    x.drawImage(bmp, 0, 0);
    var d = x.getImageData(0, 0, bmp.width, bmp.height).data;
    var out = _malloc(d.length);
    if (!out) return 0;
    HEAPU8.set(d, out);
    HEAP32[w >> 2] = bmp.width;
    HEAP32[h >> 2] = bmp.height;
    return out;
  } catch (e) {
    return 0;
  }
});

// The whole file in a malloc'd buffer and its length, or null.
static Uint8 *slurp(const char *path, long *n) {
  FILE *f = fopen(path, "rb");
  if (!f) return NULL;
  Uint8 *p = NULL;
  if (!fseek(f, 0, SEEK_END) && (*n = ftell(f)) > 0 && !fseek(f, 0, SEEK_SET) && (p = (Uint8 *)malloc((size_t)*n)) &&
      fread(p, 1, (size_t)*n, f) != (size_t)*n) {
    free(p);
    p = NULL;
  }
  fclose(f);
  return p;
}

// The types the desktop refuses (see surface.cpp), by SDL_image's own
// signatures: a game is refused the same files everywhere.
static bool refusedtype(const Uint8 *p, long n) {
  return (n >= 6 && (!memcmp(p, "GIF87a", 6) || !memcmp(p, "GIF89a", 6))) || (n >= 9 && !memcmp(p, "gimp xcf ", 9)) ||
         (n >= 9 && !memcmp(p, "/* XPM */", 9));
}

SDL_Surface *zeb_loadimage(const char *path) {
  long n = 0;
  Uint8 *bytes = slurp(path, &n);
  if (!bytes) {
    SDL_SetError("Couldn't read %s", path);
    return NULL;
  }
  if (refusedtype(bytes, n)) {
    free(bytes);
    zeb_refused(path, UNSAFE);
    return NULL;
  }
  int w = 0;
  int h = 0;
  Uint8 *px = zeb_web_decode(bytes, (int)n, &w, &h);
  free(bytes);
  if (!px) {
    SDL_SetError("%s: the browser does not decode it", path);
    return NULL;
  }
  if (w > SIDE || h > SIDE || (ll)w * h > PIXELS) {
    free(px);
    zeb_refused(path, TOOBIG);
    return NULL;
  }
  SDL_Surface *s = zeb_newsurface(w, h, 2);
  for (int y = 0; s && y < h; y++) {
    const Uint8 *in = px + (size_t)y * w * 4;
    Uint16 *out = row(s, y);
    for (int x = 0; x < w; x++, in += 4) out[x] = pack(in[0], in[1], in[2]);
  }
  free(px);
  return s;
}
