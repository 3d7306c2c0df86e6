// Shapes moved and written out, the same way for every operation.
#include "shape.h"

Shape moved(Shape sh, int dx, int dy) {
  for (int k = 0; k < nargs(sh.op); k++) {
    if (OPS[sh.op].args[k] == 'x') sh.a[k] += dx;
    if (OPS[sh.op].args[k] == 'y') sh.a[k] += dy;
  }
  return sh;
}

std::string str(const Shape &sh) {
  std::string out = std::string(OPS[sh.op].name) + "(";
  for (int k = 0; k < nargs(sh.op); k++) out += (k ? ", " : "") + std::to_string(sh.a[k]);
  return out + ")";
}
