// Single pixels, runs and box outlines; the primitives live in internal.h.
#include "internal.h"

void plot(SDL_Surface *s, int x, int y, int colour) {
  if (ok16(s)) put(s, x, y, colour);
}

int point(SDL_Surface *s, int x, int y) {
  if (!ok16(s) || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  return row(s, y)[x];
}

void hline(SDL_Surface *s, int x, int y, int length, int colour) {
  if (ok16(s)) run(s, x, y, length, colour);
}

void vline(SDL_Surface *s, int x, int y, int length, int colour) {
  if (ok16(s)) vrun(s, x, y, length, colour);
}

void box(SDL_Surface *s, int x, int y, int w, int h, int colour) {
  if (!ok16(s)) return;
  if (w >= 0) {
    run(s, x, y, (ll)w + 1, colour);
    run(s, x, (ll)y + h, (ll)w + 1, colour);
  }
  if (h >= 0) {
    vrun(s, x, y, (ll)h + 1, colour);
    vrun(s, (ll)x + w, y, (ll)h + 1, colour);
  }
}
