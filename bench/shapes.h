// The benchmarks' shape sets, generated before any timing and the same for
// every program that draws them (zebbench, and zebcount on a cross build's
// processor), and each operation of ours on a shape. A shape is a drawing
// call as data (tests/support/shape.h); the timed loops call the library
// directly, through one function per operation, rather than through
// lib_draw's switch.
#ifndef ZEB_BENCH_SHAPES_H
#define ZEB_BENCH_SHAPES_H

#include "support/shape.h"
#include "zeb.h"

#include <random>
#include <vector>

// One shape of a set: the call, our colour and the same colour as SDL_gfx's
// RGBA.
struct Sample {
  Shape sh;
  int c;
  Uint32 rgba;
};

// The kinds of geometry the sets hold: the operations that take the same
// arguments draw the same shapes (box and bar, say).
enum Kind { PT, HRUN, VRUN, SEG, RECT, CIRC, ELL, FULL };
enum { DEMO, SMALL, LARGE, CLIPPED, OUTSIDE, SCREEN, NSETS };
extern const char *const setname[NSETS];
const int NSHAPES = 2048;

// True when the set has shapes of this kind.
bool has(Kind k, int set);
// The desktop's rand() and srand() (glibc's generator), the same on every
// target: the demo's random numbers.
int demo_rand(void);
void demo_seed(unsigned seed);
// One frame's shape for op the way the desktop demo picks it, from demo_rand().
Sample demoshape(Op op, Kind k);
// The pre-generated shapes of one operation, of its kind, and set.
const std::vector<Sample> &shapes(Op op, Kind k, int set);
// A whole number from lo to hi, both included.
int U(std::mt19937 &g, int lo, int hi);
// SDL_gfx's RGBA for one of our colours.
Uint32 rgba(int c);

typedef void (*Draw)(SDL_Surface *, const Sample &);
// One of our drawing operations, the kind of shape it takes, and the call.
struct Drawing {
  Op op;
  Kind kind;
  Draw ours;
};
// In the benchmarks' order; constant, so that a loop over one of them can
// call it directly (bench/sides.cpp).
inline constexpr Drawing drawings[] = {
    {PLOT, PT, [](SDL_Surface *s, const Sample &p) { plot(s, p.sh.a[0], p.sh.a[1], p.c); }},
    {HLINE, HRUN, [](SDL_Surface *s, const Sample &p) { hline(s, p.sh.a[0], p.sh.a[1], p.sh.a[2], p.c); }},
    {VLINE, VRUN, [](SDL_Surface *s, const Sample &p) { vline(s, p.sh.a[0], p.sh.a[1], p.sh.a[2], p.c); }},
    {LINE, SEG, [](SDL_Surface *s, const Sample &p) { line(s, p.sh.a[0], p.sh.a[1], p.sh.a[2], p.sh.a[3], p.c); }},
    {BOX, RECT, [](SDL_Surface *s, const Sample &p) { box(s, p.sh.a[0], p.sh.a[1], p.sh.a[2], p.sh.a[3], p.c); }},
    {BAR, RECT, [](SDL_Surface *s, const Sample &p) { bar(s, p.sh.a[0], p.sh.a[1], p.sh.a[2], p.sh.a[3], p.c); }},
    {CIRCLE, CIRC, [](SDL_Surface *s, const Sample &p) { circle(s, p.sh.a[0], p.sh.a[1], p.sh.a[2], p.c); }},
    {FILLCIRCLE, CIRC, [](SDL_Surface *s, const Sample &p) { fillcircle(s, p.sh.a[0], p.sh.a[1], p.sh.a[2], p.c); }},
    {ELLIPSE, ELL,
     [](SDL_Surface *s, const Sample &p) { ellipse(s, p.sh.a[0], p.sh.a[1], p.sh.a[2], p.sh.a[3], p.c); }},
    {FILLELLIPSE, ELL,
     [](SDL_Surface *s, const Sample &p) { fillellipse(s, p.sh.a[0], p.sh.a[1], p.sh.a[2], p.sh.a[3], p.c); }},
    {CLS, FULL, [](SDL_Surface *s, const Sample &p) { cls(s, p.c); }},
};
inline constexpr int ndrawings = sizeof drawings / sizeof drawings[0];

#endif
