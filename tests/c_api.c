/* Proves the header and the library work from C. */
#include "zeb.h"

int c_api_pixel(void) {
  SDL_Surface *s = SDL_CreateRGBSurface(0, 4, 4, 16, 0, 0, 0, 0);
  int v;
  plot(s, 1, 2, rgb(255, 255, 255));
  v = point(s, 1, 2);
  SDL_FreeSurface(s);
  return v;
}

/* The named pad slots as a C program sees them, in the pad map's order. */
void c_api_slots(int out[19]) {
  const int slots[19] = {ZEB_UP, ZEB_UPLEFT, ZEB_LEFT, ZEB_DOWNLEFT, ZEB_DOWN, ZEB_DOWNRIGHT, ZEB_RIGHT,
                         ZEB_UPRIGHT, ZEB_START, ZEB_SELECT, ZEB_L, ZEB_R, ZEB_A, ZEB_B, ZEB_X, ZEB_Y,
                         ZEB_VOLUP, ZEB_VOLDOWN, ZEB_CLICK};
  int i;
  for (i = 0; i < 19; i++) out[i] = slots[i];
}
