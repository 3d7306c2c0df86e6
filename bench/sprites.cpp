// The sprite sets (sprites.h): their sprites, places and the three ways of
// drawing a place.
#include "sprites.h"

#include "shapes.h"

#include <cstring>

// A w x h surface whose pixels are a pattern of colours, or a disc of them
// with black around it, keyed or not; filled before any blit, since SDL
// run-length encodes a keyed surface at its first blit (and frees its
// pixels).
static SDL_Surface *sprite(int w, int h, bool disc, bool keyed) {
  SDL_Surface *s = surface_create(w, h, keyed);
  if (!s) return NULL;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      int dx = 2 * x + 1 - w;
      int dy = 2 * y + 1 - h;
      bool in = !disc || dx * dx + dy * dy <= w * h;
      ((Uint16 *)((Uint8 *)s->pixels + y * s->pitch))[x] = in ? (Uint16)(0x0841 * (1 + (x ^ y) % 31)) : 0;
    }
  return s;
}

// The part of a side x side blit at (x, y) from (sx, sy) that lands on
// the 320 x 240 surface.
static Place place(int x, int y, int sx, int sy, int side) {
  Place p = {x, y, sx, sy, x < 0 ? 0 : x, y < 0 ? 0 : y, sx + (x < 0 ? -x : 0), sy + (y < 0 ? -y : 0), 0, 0};
  p.w = (x + side > 320 ? 320 : x + side) - p.x0;
  p.h = (y + side > 240 ? 240 : y + side) - p.y0;
  return p;
}

// A corner for a sprite of this side: wholly inside, or crossing one edge
// (left, right, top or bottom) by 1 to side - 1 pixels.
static void corner(std::mt19937 &g, int side, bool clipped, int *x, int *y) {
  *x = U(g, 0, 320 - side);
  *y = U(g, 0, 240 - side);
  if (!clipped) return;
  switch (U(g, 0, 3)) {
  case 0: *x = U(g, 1 - side, -1); break;
  case 1: *x = U(g, 321 - side, 319); break;
  case 2: *y = U(g, 1 - side, -1); break;
  default: *y = U(g, 241 - side, 239); break;
  }
}

std::vector<SpriteSet> &spritesets(void) {
  static std::vector<SpriteSet> sets;
  if (!sets.empty()) return sets;
  static const char *const names[2][4] = {{"sprite16/opaque", "sprite16/opaque-clipped", "sprite16/keyed", "sprite16/keyed-clipped"},
                                          {"sprite32/opaque", "sprite32/opaque-clipped", "sprite32/keyed", "sprite32/keyed-clipped"}};
  for (int big = 0; big < 2; big++)
    for (int kind = 0; kind < 4; kind++) {
      int side = big ? 32 : 16;
      bool keyed = kind >= 2;
      SpriteSet k = {names[big][kind], side, keyed, kind % 2 == 1, false, sprite(side, side, keyed, keyed),
                     sprite(side, side, keyed, false), {}, 0};
      std::mt19937 g(2000 + 4 * big + kind);
      for (int i = 0; i < NSHAPES; i++) {
        int x;
        int y;
        corner(g, side, k.clipped, &x, &y);
        k.at.push_back(place(x, y, 0, 0, side));
      }
      sets.push_back(k);
    }
  SDL_Surface *sheet = sprite(256, 256, false, false);
  SpriteSet map = {"tiles/map", 16, false, false, true, sheet, sheet, {}, 0};
  std::mt19937 g(2100);
  for (int i = 0; i < 20 * 15; i++) {
    int t = U(g, 0, 255);
    map.at.push_back(place(i % 20 * 16, i / 20 * 16, t % 16 * 16, t / 16 * 16, 16));
  }
  sets.push_back(map);
  for (SpriteSet &k : sets)
    for (const Place &p : k.at) k.pixels += (long)p.w * p.h;
  return sets;
}

void sprite_ours(SDL_Surface *dst, const SpriteSet &k, const Place &p) {
  if (k.tiles) blt(dst, p.x, p.y, k.src, p.sx, p.sy, k.side, k.side);
  else paste(dst, p.x, p.y, k.src);
}

void sprite_sdl(SDL_Surface *dst, const SpriteSet &k, const Place &p) {
  SDL_Rect sr = {(Sint16)p.sx, (Sint16)p.sy, (Uint16)k.side, (Uint16)k.side};
  SDL_Rect d = {(Sint16)p.x, (Sint16)p.y, 0, 0};
  SDL_BlitSurface(k.src, k.tiles ? &sr : NULL, dst, &d);
}

void sprite_rows(SDL_Surface *dst, const SpriteSet &k, const Place &p) {
  const Uint8 *from = (const Uint8 *)k.plain->pixels + p.sy0 * k.plain->pitch + 2 * p.sx0;
  Uint8 *to = (Uint8 *)dst->pixels + p.y0 * dst->pitch + 2 * p.x0;
  for (int r = 0; r < p.h; r++) memcpy(to + r * dst->pitch, from + r * k.plain->pitch, 2 * (size_t)p.w);
}
