// Single pixels, runs and box outlines; the primitives live in internal.h.
#include "internal.h"

void zeb_plot(SDL_Surface *s, int x, int y, int colour) {
  if (ok16(s)) put(s, x, y, colour);
}

// A result of 0 is ambiguous: a stored 0, a point outside the surface, or a surface ok16 turns
// down.
int zeb_point(SDL_Surface *s, int x, int y) {
  if (!ok16(s) || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  return row(s, y)[x];
}

void zeb_hline(SDL_Surface *s, int x, int y, int length, int colour) {
  if (ok16(s)) run(s, x, y, length, colour);
}

void zeb_vline(SDL_Surface *s, int x, int y, int length, int colour) {
  if (ok16(s)) vrun(s, x, y, length, colour);
}

void zeb_box(SDL_Surface *s, int x, int y, int w, int h, int colour) {
  if (!ok16(s)) return;
  // Both edges are included: x = 10, w = 4 covers columns 10 to 14, five pixels. A negative w
  // drops only the horizontal sides.
  if (w >= 0) {
    run(s, x, y, (ll)w + 1, colour);
    run(s, x, (ll)y + h, (ll)w + 1, colour);
  }
  if (h >= 0) {
    vrun(s, x, y, (ll)h + 1, colour);
    // Widened before adding, since x + w could overflow an int.
    vrun(s, (ll)x + w, y, (ll)h + 1, colour);
  }
}
