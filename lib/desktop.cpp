// What only the desktop does: its window at ZEB_SCALE times the screen.
//
// At scale 1 (the default) ZEBscreen is the video surface, which
// start.cpp opens and flips itself. At a scale n above 1 ZEBscreen is the
// library's own 320x240 surface in the window's format, enlarged into the n
// times larger window at each present, the frame loop otherwise the same.
#include "internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The window's scale, and at a scale above 1 the window, which then shows
// ZEBscreen with every pixel as a scale x scale block.
static int scale = 1;
static SDL_Surface *window;

// ZEB_SCALE, a whole number from 1 to 16 in plain digits; 1 when unset or
// when not such a number (with a line on stderr).
int zeb_winscale(void) {
  const char *v = getenv("ZEB_SCALE");
  if (!v) return 1;
  char *end;
  long n = strtol(v, &end, 10);
  if (*v >= '0' && *v <= '9' && !*end && n >= 1 && n <= 16) return (int)n;
  fprintf(stderr, "ZEB_SCALE=%s ignored: not a whole number from 1 to 16\n", v);
  return 1;
}

SDL_Surface *zeb_winopen(int n) {
  window = SDL_SetVideoMode(320 * n, 240 * n, 16, 0);
  if (!window) return NULL;
  const SDL_PixelFormat *f = window->format;
  SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, f->Rmask, f->Gmask, f->Bmask, 0);
  if (s) scale = n;
  return s;
}

// Copies ZEBscreen into the window with each pixel as a scale x scale block:
// each row widened once, then copied to the block's other rows.
static void enlarge(void) {
  if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) < 0) return;
  size_t bytes = (size_t)window->w * 2;
  for (int y = 0; y < zeb_screen->h; y++) {
    const Uint16 *src = row(zeb_screen, y);
    Uint16 *dst = row(window, (ll)y * scale);
    for (int x = 0; x < zeb_screen->w; x++) fill(dst + x * scale, scale, src[x]);
    for (int k = 1; k < scale; k++) memcpy(row(window, (ll)y * scale + k), dst, bytes);
  }
  if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
}

bool zeb_winshow(void) {
  if (scale == 1) return false;
  enlarge();
  SDL_Flip(window);
  return true;
}
