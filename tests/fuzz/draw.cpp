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
  int bpp = depth(u8(in)) / 8;
  int w = u8(in) % 40;
  int h = u8(in) % 40;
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

// Each input names its operations by their numbers in Op (support/shape.h),
// a list that only grows at its end, and reads the op's number modulo a span
// that stays 32: a seed keeps its meaning as operations are added, and the
// numbers from NOPS to 31 do nothing until operations take them.
const unsigned SPAN = 32;
static_assert(NOPS <= SPAN, "the span holds every operation");
// Every call takes its colour after its int arguments, from the same 8 ints.
const int NINTS = 8;
static_assert(MAXARGS < NINTS, "a colour after the most arguments");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  input in = {data, size};
  Guarded dst = make(in);
  Guarded src = make(in);
  for (int n = 0; n < 64 && in.n; n++) {
    unsigned k = u8(in) % SPAN;
    int a[NINTS];
    for (int &v : a) v = i32(in);
    if (k >= NOPS) continue;
    Op op = (Op)k;
    Shape sh = {op, {}};
    for (int j = 0; j < MAXARGS; j++) sh.a[j] = a[j];
    bool sixteen = dst.s && dst.s->format->BytesPerPixel == 2;
    bool alone = dst.s && !sixteen && OPS[op].effect != FILLS;  // a surface the call must leave alone
    std::vector<uint8_t> before;
    if (alone) before = dst.mem;
    int p = lib_draw(dst.s, sh, a[nargs(op)], src.s);
    MUST(p >= 0 && p <= 65535);
    MUST(sixteen || p == 0);
    if (alone) MUST(before == dst.mem);
    intact(dst);
    intact(src);
  }
  drop(dst);
  drop(src);
  return 0;
}
