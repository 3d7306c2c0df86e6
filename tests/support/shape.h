// One drawing call as data, the vocabulary the reference drawing, the
// differential, exact and robustness tests and the drawing fuzz target
// share: the operation, then its arguments between the surface and the
// colour, in the call's order.
#ifndef SUPPORT_SHAPE_H
#define SUPPORT_SHAPE_H

#include <SDL.h>

#include <string>

enum Op { PLOT, HLINE, VLINE, LINE, BOX, CIRCLE, FILLCIRCLE, ELLIPSE, FILLELLIPSE, NOPS };

struct Shape {
  Op op;
  int a[5];
};

// Each operation's name in zeb.h, and how many arguments come before its
// colour.
extern const char *const OP_NAME[NOPS];
extern const int OP_ARGS[NOPS];

// The same shape moved by (dx, dy).
Shape moved(Shape sh, int dx, int dy);
// The shape drawn by the library, in colour c.
void lib_draw(SDL_Surface *s, const Shape &sh, int c);
// "line(1, 2, 3, 4)", for failure messages.
std::string str(const Shape &sh);

#endif
