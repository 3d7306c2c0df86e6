/* A game's file with its own point type, ticks counter and line function
 * beside zeb.h, which it includes with ZEB_NO_SHORT_NAMES: only the zeb_
 * names are declared, and they draw. */
#define ZEB_NO_SHORT_NAMES
#include "zeb.h"

#include <stdio.h>

#include "check.h"

typedef struct {
  int x, y;
} point;

static unsigned ticks;

static void line(const point *a, const point *b) { ticks += (unsigned)(a->x + b->y); }

int main(void) {
  SDL_Surface *s = names_surface();
  if (!s) return 1;
  point a = {1, 2};
  line(&a, &a);
  int c = zeb_rgb(0, 255, 0);
  zeb_line(s, 1, 1, 8, 8, c);
  zeb_plot(s, 12, 3, c);
  if (names_drawn(s, c) || ticks != 3 || zeb_ticks != 0) return 1;
  SDL_FreeSurface(s);
  puts("ok");
  return 0;
}
