// Reference drawing for the drawing tests: every operation stepped pixel by
// pixel through its own plot(), with no clipping shortcut and no knowledge of
// the library's code. Built into each test binary, so it follows that
// binary's target: ZEB_HANDHELD (from zeb-gp2x) rounds line's arithmetic to
// double, otherwise line keeps x87 extended intermediates.
//
// Ranges where the reference is defined (outside them its int arithmetic
// would overflow):
//   runs, box: x + length, y + length, x + w, y + h fit in int;
//   line:      x2 - x1, y2 - y1, x2 +- 1, y2 +- 1 and the pixels fit in int;
//   circles:   any radius; centres within +-(2^31 - 65536);
//   ellipses:  |a|, |b| <= 700 with 32-bit counters (as drawn on the screen's
//              target); wider radii only with the 64-bit counters of elw().
// Time is one step per pixel of the unclipped shape, so keep shapes that the
// tests feed it to a few million steps.
#ifndef ORACLE_H
#define ORACLE_H

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "support/shape.h"
#include "support/suite.h"

namespace ora {

void plot(SDL_Surface *s, int x, int y, int c);
int point(SDL_Surface *s, int x, int y);
void hline(SDL_Surface *s, int x, int y, int n, int c);
void vline(SDL_Surface *s, int x, int y, int n, int c);
void box(SDL_Surface *s, int x, int y, int w, int h, int c);
void line(SDL_Surface *s, int x1, int y1, int x2, int y2, int c);
// The slope line() steps with, as this target forms it.
double slope(int dy, int dx);
// Offset on the minor axis of step k (k = x - x1 or y - y1) of a line with
// this slope; along x when steep is false.
int offset(double slope, int k, bool steep);
void circle(SDL_Surface *s, int cx, int cy, int r, int c);
void fillcircle(SDL_Surface *s, int cx, int cy, int r, int c);
void ellipse(SDL_Surface *s, int cx, int cy, int a, int b, int c);
void fillellipse(SDL_Surface *s, int cx, int cy, int a, int b, int c);
// The same ellipse steps with 64-bit counters (radii up to 65536).
void elw(SDL_Surface *s, int cx, int cy, int a, int b, int c, bool fill);

}  // namespace ora

// Each drawing test source is built for every target variant; SUITE()
// (support/suite.h) names its suites for the variant.

// ---- surfaces the tests draw on and compare ----

struct SurfaceFree {
  void operator()(SDL_Surface *s) const { SDL_FreeSurface(s); }
};
typedef std::unique_ptr<SDL_Surface, SurfaceFree> Surf;
typedef std::set<std::pair<int, int>> Pixels;

// A w x h surface of 16-bit pixels, every pixel set to fill.
Surf surf16(int w, int h, int fill = 0);
// The positions of all pixels that are not 0.
Pixels lit(SDL_Surface *s);
// True when both surfaces have the same size and the same pixel values.
bool same(SDL_Surface *a, SDL_Surface *b);
// Columns x0..x1 of rows y0..y1, both ends included.
Pixels rect(int x0, int x1, int y0, int y1);
// The union of a and b.
Pixels operator|(Pixels a, const Pixels &b);

// ---- one drawing call (support/shape.h) drawn by the reference ----

// Ellipses beyond 700 go to elw(), beyond 65536 they draw nothing: the
// library's choice where 32-bit counters would overflow.
void ora_draw(SDL_Surface *s, const Shape &sh, int c);

// One blit (PASTE, BLT, PASTE_FLIP, BLT_FLIP) from src, of 1 or 2 bytes a
// pixel, pixel by pixel onto a 16-bit dst, with black keyed out when keyed
// (src itself is read plainly, key or not): the arguments keep 16 bits, as
// SDL_Rect's fields; the rectangle's pixels that lie on src are taken, their
// corner moved with what lies off src to its left and top; a flip mirrors
// that part within itself; each of its pixels lands inside dst's clipping
// rectangle or nowhere, an 8-bit one as its palette colour's 565 value.
void ora_blit(SDL_Surface *dst, const Shape &sh, SDL_Surface *src, bool keyed);

#endif
