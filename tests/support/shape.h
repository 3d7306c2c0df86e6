// One call of the library's surface operations as data, the vocabulary that
// the reference drawing, the exact, differential and robustness tests, the
// drawing fuzz target and the benchmarks share: the operation, then its int
// arguments between the surface and the colour, in the call's order. A
// blit's source surface, its one argument that is not an int, is handed
// over beside them. Everything one operation needs is in this file; no
// GoogleTest here, for the benchmarks use it too.
#ifndef SUPPORT_SHAPE_H
#define SUPPORT_SHAPE_H

#include <SDL.h>

#include <iterator>
#include <string>

#include "zeb.h"

// The operations, a list that only grows at its end: an operation's number
// is its place here, and the drawing fuzz target's inputs and seeds
// (tests/fuzz/draw.cpp, tests/fuzz/make-seeds) name operations by number,
// so a new one goes last, just before NOPS, and every seed keeps its
// meaning. A new one takes its row in OPS and its case in lib_draw below,
// and its reference drawing in tests/oracle.cpp.
enum Op { PLOT, HLINE, VLINE, LINE, BOX, CIRCLE, FILLCIRCLE, ELLIPSE, FILLELLIPSE, POINT, CLS, BAR, PASTE, BLT,
          PASTE_FLIP, BLT_FLIP, NOPS };

// What an operation does with its surface.
enum Effect {
  DRAWS,  // draws on 16-bit surfaces and leaves every other alone
  READS,  // reads a pixel
  FILLS,  // fills or blits through SDL, at every depth
};

struct OpInfo {
  const char *name;  // its name in zeb.h
  // One letter per int argument, in the call's order: x and y a point on
  // the destination, w and h a size, n a run's length, r a radius, a and b
  // two radii, u and v a point on a blit's source, f a flip (ZEB_FLIP_X,
  // ZEB_FLIP_Y, both or neither). The colour, where the
  // operation takes one, comes after them.
  const char *args;
  Effect effect;
};

// One row per operation, in the order of Op.
inline constexpr OpInfo OPS[] = {
    {"plot", "xy", DRAWS},     {"hline", "xyn", DRAWS},       {"vline", "xyn", DRAWS},
    {"line", "xyxy", DRAWS},   {"box", "xywh", DRAWS},        {"circle", "xyr", DRAWS},
    {"fillcircle", "xyr", DRAWS}, {"ellipse", "xyab", DRAWS}, {"fillellipse", "xyab", DRAWS},
    {"point", "xy", READS},    {"cls", "", FILLS},            {"bar", "xywh", FILLS},
    {"paste", "xy", FILLS},    {"blt", "xyuvwh", FILLS},
    {"paste_flip", "xyf", FILLS}, {"blt_flip", "xyuvwhf", FILLS},
};
static_assert(std::size(OPS) == NOPS, "a row for every operation");

// Room for the most int arguments any operation takes: blt_flip's seven.
const int MAXARGS = 7;

struct Shape {
  Op op;
  int a[MAXARGS];
};

// How many int arguments op takes.
constexpr int nargs(Op op) { return (int)std::char_traits<char>::length(OPS[op].args); }

// The call made by the library, in colour c, src the source of a blit;
// point's value for POINT, 0 for every other operation.
inline int lib_draw(SDL_Surface *s, const Shape &sh, int c, SDL_Surface *src = nullptr) {
  const int *a = sh.a;
  switch (sh.op) {
    case PLOT: plot(s, a[0], a[1], c); break;
    case HLINE: hline(s, a[0], a[1], a[2], c); break;
    case VLINE: vline(s, a[0], a[1], a[2], c); break;
    case LINE: line(s, a[0], a[1], a[2], a[3], c); break;
    case BOX: box(s, a[0], a[1], a[2], a[3], c); break;
    case CIRCLE: circle(s, a[0], a[1], a[2], c); break;
    case FILLCIRCLE: fillcircle(s, a[0], a[1], a[2], c); break;
    case ELLIPSE: ellipse(s, a[0], a[1], a[2], a[3], c); break;
    case FILLELLIPSE: fillellipse(s, a[0], a[1], a[2], a[3], c); break;
    case POINT: return point(s, a[0], a[1]);
    case CLS: cls(s, c); break;
    case BAR: bar(s, a[0], a[1], a[2], a[3], c); break;
    case PASTE: paste(s, a[0], a[1], src); break;
    case BLT: blt(s, a[0], a[1], src, a[2], a[3], a[4], a[5]); break;
    case PASTE_FLIP: zeb_paste_flip(s, a[0], a[1], src, a[2]); break;
    case BLT_FLIP: zeb_blt_flip(s, a[0], a[1], src, a[2], a[3], a[4], a[5], a[6]); break;
    case NOPS: break;
  }
  return 0;
}

// The same shape with every point on the destination (each x and y
// argument) moved by (dx, dy).
Shape moved(Shape sh, int dx, int dy);
// "line(1, 2, 3, 4)", for failure messages.
std::string str(const Shape &sh);

#endif
