// The C++ form of a game's other files: its own line, ticks and point with C
// linkage, in a file that does not include zeb.h, beside game.cpp (game.c
// compiled as C++), which draws through the short names.
#include <cstdio>

namespace {
int calls;
}

extern "C" {
struct point {
  int x, y;
};
unsigned ticks = 3;
struct point point = {7, 1};

void line(const char *what) {
  calls++;
  if (what[0] != 'x') std::fprintf(stderr, "line called with %s\n", what);
}

int game_line_calls(void) {
  line("x");
  return calls;
}

int game_point_x(void) { return ticks == 3 ? point.x : -1; }
}
