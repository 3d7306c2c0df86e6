// A C++ game with its own point type in a std::vector and a namespace of its
// own brought in by using namespace, beside zeb.h with ZEB_NO_SHORT_NAMES.
#define ZEB_NO_SHORT_NAMES
#include "zeb.h"

#include <cstdio>
#include <vector>

#include "check.h"

struct point {
  int x, y;
};

namespace game {
int drawn;
void line(const point &a, const point &b) { drawn += a.x + b.y; }
}  // namespace game
using namespace game;

int main() {
  SDL_Surface *s = names_surface();
  if (!s) return 1;
  std::vector<point> ps = {{1, 2}, {3, 4}};
  line(ps[0], ps[1]);
  int c = zeb_rgb(0, 0, 255);
  zeb_line(s, 1, 1, 8, 8, c);
  zeb_plot(s, 12, 3, c);
  if (names_drawn(s, c) || drawn != 5) return 1;
  SDL_FreeSurface(s);
  std::puts("ok");
  return 0;
}
