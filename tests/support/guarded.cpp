// Guarded surfaces: GUARD bytes around and between the rows, checked byte
// by byte.
#include "guarded.h"

static const size_t EDGE = 128;   // guard bytes before and after the rows
static const uint8_t GUARD = 0xA5;

Guarded guarded(int w, int h, int bpp, int pitch) {
  Guarded g;
  g.rowbytes = w * bpp;
  g.pitch = pitch;
  g.mem.assign(2 * EDGE + (size_t)pitch * h, GUARD);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < g.rowbytes; x++) g.mem[EDGE + (size_t)y * pitch + x] = 0;
  Uint32 r = bpp == 2 ? 0xF800 : 0, gr = bpp == 2 ? 0x07E0 : 0, b = bpp == 2 ? 0x001F : 0;
  g.s = SDL_CreateRGBSurfaceFrom(g.mem.data() + EDGE, w, h, 8 * bpp, pitch, r, gr, b, 0);
  return g;
}

std::string broken(const Guarded &g) {
  size_t first = 0;
  size_t n = 0;
  for (size_t i = 0; i < g.mem.size(); i++) {
    long long at = (long long)i - (long long)EDGE;  // from the first row's start
    bool pixel = at >= 0 && i < g.mem.size() - EDGE && at % g.pitch < g.rowbytes;
    if (!pixel && g.mem[i] != GUARD && !n++) first = i;
  }
  if (!n) return "";
  return std::to_string(n) + " guard bytes changed, the first at " + std::to_string(first) + " of " +
         std::to_string(g.mem.size());
}

void drop(Guarded &g) {
  SDL_FreeSurface(g.s);
  g.s = NULL;
}
