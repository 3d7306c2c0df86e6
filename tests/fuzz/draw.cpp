// Fuzz target: every drawing call with arbitrary arguments on small surfaces
// of every depth, their pixel memory inside guard bands. Each call must return,
// write nothing outside the pixels (guards and row padding keep their bytes),
// leave surfaces other than 16-bit ones alone, and keep point() in 0..65535.
#include "input.h"
#include "support/guarded.h"
#include "support/shape.h"
#include "zeb.h"

// Depth from one byte, 16 bits most often; 0 stands for a null surface.
static int depth(unsigned v) {
  static const int d[8] = {16, 16, 16, 16, 8, 24, 32, 0};
  return d[v % 8];
}

// A guarded surface of a depth, size and row padding from the input, or
// none; black among its varied pixels for the blits and the colour key.
static Guarded make(input &in) {
  int bpp = depth(u8(in)) / 8, w = u8(in) % 40, h = u8(in) % 40;
  if (!bpp) return Guarded{};
  int pitch = ((w * bpp + 3) & ~3) + 4 * (u8(in) % 3);
  Guarded g = guarded(w, h, bpp, pitch);
  MUST(g.s);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < g.rowbytes; x++) ((uint8_t *)g.s->pixels)[y * pitch + x] = (uint8_t)(x * 37 + y * 11);
  if (u8(in) & 1) SDL_SetColorKey(g.s, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0);
  return g;
}

// The guards and row padding of g, if any, still hold their bytes.
static void intact(const Guarded &g) {
  if (!g.s) return;
  std::string b = broken(g);
  if (!b.empty()) {
    fprintf(stderr, "outside the pixels: %s\n", b.c_str());
    abort();
  }
}

// Ops 0..9: the calls that draw only on 16-bit surfaces, in the order of
// support/shape.h with their colour after their arguments; 9 reads a pixel.
static void draw16(SDL_Surface *s, unsigned op, const int *a) {
  if (op < NOPS) {
    lib_draw(s, {(Op)op, {a[0], a[1], a[2], a[3], a[4]}}, a[OP_ARGS[op]]);
    return;
  }
  int p = point(s, a[0], a[1]);
  MUST(p >= 0 && p <= 65535);
  MUST((s && s->format->BytesPerPixel == 2) || p == 0);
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
  Guarded dst = make(in), src = make(in);
  for (int n = 0; n < 64 && in.n; n++) {
    unsigned op = u8(in) % 14;
    int a[8];
    for (int &v : a) v = i32(in);
    if (op >= 10) {
      drawany(dst.s, op, a, src.s);
    } else if (dst.s && dst.s->format->BytesPerPixel != 2) {
      const std::vector<uint8_t> before = dst.mem;
      draw16(dst.s, op, a);
      MUST(before == dst.mem);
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
