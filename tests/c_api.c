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
