// Fuzz target: every drawing call with arbitrary arguments on small surfaces
// of every depth, their pixel memory inside guard bands. Each call must return,
// write nothing outside the pixels (guards and row padding keep their bytes),
// leave surfaces other than 16-bit ones alone, and keep point() in 0..65535.
#include "input.h"
#include "zeb.h"

#include <cstring>

// A surface over memory of our own: guard bytes, the rows (each padded to
// its pitch), guard bytes.
struct guarded {
  SDL_Surface *s;
  uint8_t *mem;
  size_t size;
  int rowbytes;
};

static const size_t GUARD = 64;
static const uint8_t FILL = 0xA5;

// Depth from one byte, 16 bits most often; 0 stands for a null surface.
static int depth(unsigned v) {
  static const int d[8] = {16, 16, 16, 16, 8, 24, 32, 0};
  return d[v % 8];
}

static guarded make(input &in) {
  guarded g = {};
  int bpp = depth(u8(in)) / 8, w = u8(in) % 40, h = u8(in) % 40;
  if (!bpp) return g;
  int pitch = ((w * bpp + 3) & ~3) + 4 * (u8(in) % 3);
  g.rowbytes = w * bpp;
  g.size = 2 * GUARD + (size_t)pitch * h;
  g.mem = (uint8_t *)malloc(g.size);
  memset(g.mem, FILL, g.size);
  // Varied pixels, black among them, for the blits and the colour key.
  for (int y = 0; y < h; y++)
    for (int x = 0; x < g.rowbytes; x++) g.mem[GUARD + (size_t)y * pitch + x] = (uint8_t)(x * 37 + y * 11);
  g.s = SDL_CreateRGBSurfaceFrom(g.mem + GUARD, w, h, 8 * bpp, pitch, 0, 0, 0, 0);
  MUST(g.s);
  if (u8(in) & 1) SDL_SetColorKey(g.s, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0);
  return g;
}

// Guards and row padding still hold FILL.
static void intact(const guarded &g) {
  if (!g.s) return;
  for (size_t i = 0; i < g.size; i++) {
    size_t off = i - GUARD;
    bool pixel = i >= GUARD && i < g.size - GUARD && (int)(off % g.s->pitch) < g.rowbytes;
    if (!pixel && g.mem[i] != FILL) {
      fprintf(stderr, "byte %zu of %zu outside the pixels changed\n", i, g.size);
      abort();
    }
  }
}

static void drop(guarded &g) {
  if (!g.s) return;
  SDL_FreeSurface(g.s);
  free(g.mem);
}

// Ops 0..9: the calls that draw only on 16-bit surfaces (9 reads a pixel).
static void draw16(SDL_Surface *s, unsigned op, const int *a) {
  switch (op) {
  case 0: plot(s, a[0], a[1], a[2]); break;
  case 1: hline(s, a[0], a[1], a[2], a[3]); break;
  case 2: vline(s, a[0], a[1], a[2], a[3]); break;
  case 3: line(s, a[0], a[1], a[2], a[3], a[4]); break;
  case 4: box(s, a[0], a[1], a[2], a[3], a[4]); break;
  case 5: circle(s, a[0], a[1], a[2], a[3]); break;
  case 6: fillcircle(s, a[0], a[1], a[2], a[3]); break;
  case 7: ellipse(s, a[0], a[1], a[2], a[3], a[4]); break;
  case 8: fillellipse(s, a[0], a[1], a[2], a[3], a[4]); break;
  default: {
    int p = point(s, a[0], a[1]);
    MUST(p >= 0 && p <= 65535);
    MUST((s && s->format->BytesPerPixel == 2) || p == 0);
  }
  }
}

// Ops 10..13: fills and blits, which go through SDL and work at every depth.
static void drawany(SDL_Surface *s, unsigned op, const int *a, SDL_Surface *src) {
  switch (op) {
  case 10: cls(s, a[0]); break;
  case 11: bar(s, a[0], a[1], a[2], a[3], a[4]); break;
  case 12: paste(s, a[0], a[1], src); break;
  default: blt(s, a[0], a[1], src, a[2], a[3], a[4], a[5]);
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  input in = {data, size};
  guarded dst = make(in), src = make(in);
  for (int n = 0; n < 64 && in.n; n++) {
    unsigned op = u8(in) % 14;
    int a[8];
    for (int &v : a) v = i32(in);
    if (op >= 10) {
      drawany(dst.s, op, a, src.s);
    } else if (dst.s && dst.s->format->BytesPerPixel != 2) {
      uint8_t *before = (uint8_t *)memcpy(malloc(dst.size), dst.mem, dst.size);
      draw16(dst.s, op, a);
      MUST(memcmp(before, dst.mem, dst.size) == 0);
      free(before);
    } else {
      draw16(dst.s, op, a);
    }
    intact(dst);
    intact(src);
  }
  drop(dst);
  drop(src);
  return 0;
}
