// Whole pictures of 16-bit surfaces, for comparing them pixel for pixel.
#include "pixels.h"

// Copies 16-bit surfaces to and from flat lists with pixel (x, y) at y * w + x; rows step by
// pitch, which may exceed w * 2 bytes.
Px pixels(SDL_Surface *s) {
  Px p;
  for (int y = 0; y < s->h; y++)
    for (int x = 0; x < s->w; x++) p.push_back(((Uint16 *)((Uint8 *)s->pixels + y * s->pitch))[x]);
  return p;
}

void setpixels(SDL_Surface *s, const Px &p) {
  for (int y = 0; y < s->h; y++)
    for (int x = 0; x < s->w; x++)
      ((Uint16 *)((Uint8 *)s->pixels + y * s->pitch))[x] = (Uint16)p[y * s->w + x];
}

// With 12 entries and w 4, h is 3, so y1 = 9 stops at row 2.
void fill(Px &p, int w, int x0, int x1, int y0, int y1, int c) {
  int h = (int)p.size() / w;
  for (int y = y0 < 0 ? 0 : y0; y <= y1 && y < h; y++)
    for (int x = x0 < 0 ? 0 : x0; x <= x1 && x < w; x++) p[y * w + x] = c;
}
