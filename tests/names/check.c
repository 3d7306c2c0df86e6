/* The checks the cases share, written without zeb.h: the expected pixels
 * come from the diagonal's definition, not from the library. */
#include "check.h"

#include <stdio.h>

SDL_Surface *names_surface(void) {
  SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 16, 0xF800, 0x07E0, 0x001F, 0);
  if (s) SDL_FillRect(s, NULL, 0);
  return s;
}

int names_drawn(SDL_Surface *s, int c) {
  int wrong = 0;
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      int want = (x == y && x >= 1 && x <= 8) || (x == 12 && y == 3) ? c : 0;
      int got = ((Uint16 *)((Uint8 *)s->pixels + y * s->pitch))[x];
      if (got != want) {
        if (!wrong) fprintf(stderr, "pixel (%d, %d) is %#x, not %#x: the drawing did not reach the library\n", x, y, got, want);
        wrong = 1;
      }
    }
  return wrong;
}
