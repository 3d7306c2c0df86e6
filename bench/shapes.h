// The benchmarks' shape sets, generated before any timing and the same for
// every program that draws them (zebbench, and zebcount on the handheld's
// processor), and each operation of ours on a shape.
#ifndef ZEB_BENCH_SHAPES_H
#define ZEB_BENCH_SHAPES_H

#include "zeb.h"

#include <random>
#include <vector>

// One shape: a position, two sizes (or a line's second end), our colour and
// the same colour as SDL_gfx's RGBA.
struct Shape {
  int x, y, a, b, c;
  Uint32 rgba;
};

enum Kind { PT, HRUN, VRUN, SEG, RECT, CIRC, ELL, FULL };
enum { DEMO, SMALL, LARGE, CLIPPED, OUTSIDE, SCREEN, NSETS };
extern const char *const setname[NSETS];
const int NSHAPES = 2048;

// True when the set has shapes of this kind.
bool has(Kind k, int set);
// One frame's shape the way the desktop demo picks it, from rand().
Shape demoshape(Kind k);
// The pre-generated shapes of one kind and set.
const std::vector<Shape> &shapes(Kind k, int set);
// A whole number from lo to hi, both included.
int U(std::mt19937 &g, int lo, int hi);
// SDL_gfx's RGBA for one of our colours.
Uint32 rgba(int c);

typedef void (*Draw)(SDL_Surface *, const Shape &);
// One of our drawing operations and the kind of shape it takes.
struct Op {
  const char *name;
  Kind kind;
  Draw ours;
};
extern const Op ops[];
extern const int nops;

#endif
