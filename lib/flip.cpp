// Flipped blits, for every target: zeb_blt_flip and zeb_paste_flip. The
// part of the source that blt takes (taken: SDL_UpperBlit's cut of the
// rectangle to the source, which moves the corner with it) is copied into a
// surface of its own by the target (zeb_cutout: the source's format,
// palette, colour key and alpha), turned there in place (turn), and blitted
// through the target's zeb_blit from the corner blt would blit it from: so
// the destination's clipping, the key and the colour maps are blt's own,
// and the pixels are blt's, mirrored, wherever blt's are the desktop's.
// Invariant: the copy lies inside the source, which it never changes.
#include "internal.h"

#include <utility>

// Cuts sr to the source as SDL_UpperBlit does (zeb_cutsource), moving d's
// corner with it; false when nothing is left.
static bool taken(const SDL_Surface *src, SDL_Rect *sr, SDL_Rect *d) {
  int sx = sr->x;
  int sy = sr->y;
  int w = sr->w;
  int h = sr->h;
  Sint16 x = (Sint16)d->x;
  Sint16 y = (Sint16)d->y;
  zeb_cutsource(src, sx, sy, w, h, x, y);
  if (w <= 0 || h <= 0) return false;
  *sr = rect(sx, sy, w, h);
  d->x = x;
  d->y = y;
  return true;
}

// A pixel of 3 bytes, swapped as a whole.
struct three {
  Uint8 b[3];
};

// Turns the w x h pixels of type P from p (rows pitch bytes apart) by flip.
template <typename P>
static void turned(Uint8 *p, int w, int h, int pitch, int flip) {
  for (int y = 0; flip & ZEB_FLIP_X && y < h; y++) {
    P *q = (P *)(p + y * pitch);
    for (int l = 0, r = w - 1; l < r; l++, r--) std::swap(q[l], q[r]);
  }
  for (int t = 0, b = h - 1; flip & ZEB_FLIP_Y && t < b; t++, b--) {
    P *u = (P *)(p + t * pitch);
    P *v = (P *)(p + b * pitch);
    for (int x = 0; x < w; x++) std::swap(u[x], v[x]);
  }
}

// Turns all of the surface's pixels by flip.
static void turn(SDL_Surface *s, int flip) {
  Uint8 *p = (Uint8 *)s->pixels;
  switch (s->format->BytesPerPixel) {
    case 1: turned<Uint8>(p, s->w, s->h, s->pitch, flip); break;
    case 2: turned<Uint16>(p, s->w, s->h, s->pitch, flip); break;
    case 3: turned<three>(p, s->w, s->h, s->pitch, flip); break;
    default: turned<Uint32>(p, s->w, s->h, s->pitch, flip); break;
  }
}

// Blits the rectangle sr of src to d's corner on dst turned by flip; without
// a turn, as blt blits it.
static void flipblit(SDL_Surface *dst, SDL_Rect d, SDL_Surface *src, SDL_Rect sr, int flip) {
  flip &= ZEB_FLIP_X | ZEB_FLIP_Y;
  if (!flip) {
    zeb_blit(src, &sr, dst, &d);
    return;
  }
  if (!taken(src, &sr, &d)) return;
  SDL_Surface *cut = zeb_cutout(src, &sr);
  if (!cut) return;
  turn(cut, flip);
  zeb_blit(cut, NULL, dst, &d);
  zeb_freesurface(cut);
}

void zeb_blt_flip(SDL_Surface *dst, int x, int y, SDL_Surface *src, int sx, int sy, int w, int h, int flip) {
  if (dst && src) flipblit(dst, rect(x, y, w, h), src, rect(sx, sy, w, h), flip);
}

void zeb_paste_flip(SDL_Surface *dst, int x, int y, SDL_Surface *src, int flip) {
  if (dst && src) flipblit(dst, rect(x, y, src->w, src->h), src, rect(0, 0, src->w, src->h), flip);
}
