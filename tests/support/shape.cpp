// Shapes: moved, drawn by the library, written out.
#include "shape.h"

#include "zeb.h"

const char *const OP_NAME[NOPS] = {"plot", "hline", "vline", "line", "box", "circle", "fillcircle", "ellipse", "fillellipse"};
const int OP_ARGS[NOPS] = {2, 3, 3, 4, 4, 3, 3, 4, 4};

Shape moved(Shape sh, int dx, int dy) {
  sh.a[0] += dx;
  sh.a[1] += dy;
  if (sh.op == LINE) sh.a[2] += dx, sh.a[3] += dy;
  return sh;
}

void lib_draw(SDL_Surface *s, const Shape &sh, int c) {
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
    case NOPS: break;
  }
}

std::string str(const Shape &sh) {
  std::string out = std::string(OP_NAME[sh.op]) + "(";
  for (int k = 0; k < OP_ARGS[sh.op]; k++) out += (k ? ", " : "") + std::to_string(sh.a[k]);
  return out + ")";
}
