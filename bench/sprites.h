// The benchmarks' sprite sets, the same on every target: 16 x 16 and
// 32 x 32 pastes, opaque and keyed, wholly inside the 320 x 240 surface and
// clipped at its edges, and the 300 tiles of a 20 x 15 map of 16 x 16 tiles
// from a 256 x 256 sheet through blt. Each set's places are generated once,
// before timing, with what of each blit lands on the surface, for a memcpy
// of the same rows (the limit).
#ifndef ZEB_BENCH_SPRITES_H
#define ZEB_BENCH_SPRITES_H

#include "zeb.h"

#include <vector>

// One blit: its corner on the surface, its source corner (a tile's on the
// sheet; 0, 0 for a paste), and the part of it that lands on the surface:
// w x h pixels from (x0, y0), read from (sx0, sy0) of the source.
struct Place {
  int x;
  int y;
  int sx;
  int sy;
  int x0;
  int y0;
  int sx0;
  int sy0;
  int w;
  int h;
};

struct SpriteSet {
  const char *name;   // "sprite16/opaque", "tiles/map", ...
  int side;           // the sprite's or the tile's side
  bool keyed;         // pixel value 0 left out
  bool clipped;       // every blit crosses an edge of the surface
  bool tiles;         // blt from the sheet, else paste of the whole sprite
  SDL_Surface *src;   // the sprite or the sheet
  SDL_Surface *plain; // the same pixels unkeyed, which the memcpy reads
  std::vector<Place> at;
  long pixels;        // pixels landing over the whole set
};

// The sets, made once (after zeb_start: the sprites are surface_create's).
std::vector<SpriteSet> &spritesets(void);
// Our blit of one place: paste, or blt of a tile.
void sprite_ours(SDL_Surface *dst, const SpriteSet &k, const Place &p);
// SDL 1.2's SDL_BlitSurface of the same surfaces and rectangles (not on the
// web, which has no SDL 1.2 blitter).
void sprite_sdl(SDL_Surface *dst, const SpriteSet &k, const Place &p);
// A memcpy of each row of the place that lands on the surface.
void sprite_rows(SDL_Surface *dst, const SpriteSet &k, const Place &p);

#endif
