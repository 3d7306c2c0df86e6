// The demo: a title scroll, a live picture of the pad, seven galleries of
// random shapes and a closing picture scroll, each stage left with start.
#include "zeb.h"

#include <cstdlib>

SDL_Surface *screen;

// The pad test's boxes, in drawing order: slot, x, y, width, height.
static const int pad[19][5] = {
    {0, 100, 50, 20, 20},  {1, 50, 50, 20, 20},   {2, 50, 100, 20, 20},  {3, 50, 150, 20, 20},
    {4, 100, 150, 20, 20}, {5, 150, 150, 20, 20}, {6, 150, 100, 20, 20}, {7, 150, 50, 20, 20},
    {18, 100, 100, 20, 20}, {12, 200, 100, 20, 20}, {14, 225, 125, 20, 20}, {15, 225, 75, 20, 20},
    {13, 250, 100, 20, 20}, {10, 50, 10, 40, 10},  {11, 230, 10, 40, 10},  {8, 240, 170, 30, 15},
    {9, 200, 170, 30, 15},  {17, 75, 180, 30, 10}, {16, 115, 180, 30, 10},
};

// Each gallery's random geometry: the modulus of every argument (0 ends).
// Lines, box outlines, filled boxes, circles, filled circles, ellipses,
// filled ellipses.
static const int geometry[7][4] = {
    {320, 240, 320, 240}, {320, 240, 320, 240}, {320, 240, 320, 240}, {320, 240, 100, 0},
    {320, 240, 100, 0},   {320, 240, 320, 240}, {320, 240, 320, 240},
};

int main(int, char **) {
  screen = zeb_start();
  setfont("DejaVuSans.ttf");
  SDL_Surface *title = text("welcome ZEB demo", 30, rgb(255, 0, 0));
  SDL_Surface *prompt = text("press start", 10, rgb(0, 0, 255));
  SDL_Surface *picture = surface_load("morlo.jpg", 0);
#ifndef ZEB_HANDHELD
  music_load("zeb.ogg");
  music_play(255, -1);
#endif

  // Title scroll: 250 frames, whatever the pad does.
  for (int y = -10; y <= 239; y++) {
    cls(screen, 0);
    paste(screen, 10, y, title);
    screenswap();
  }

  // Prompt over the last title frame, shown only while start is held.
  paste(screen, 10, 220, prompt);
  while (joy[8]) screenswap();

  // Pad test: one box per slot, red while held; ends on press then release.
  int state = 0;
  while (state != 2) {
    cls(screen, 0);
    for (const int *b : pad) bar(screen, b[1], b[2], b[3], b[4], joy[b[0]] ? rgb(255, 0, 0) : rgb(255, 255, 255));
    paste(screen, 10, 220, prompt);
    screenswap();
    if (joy[8]) state = 1;
    if (state == 1 && !joy[8]) state = 2;
  }

  // Galleries: one random shape added per frame until start is pressed. The
  // desktop draws the colour's three numbers first, the handheld last.
  for (int g = 0; g < 7; g++) {
    cls(screen, rgb(255, 255, 255));
    paste(screen, 10, 220, prompt);
    while (joy[8]) screenswap();
    state = 0;
    while (state != 2) {
      int a[4] = {0, 0, 0, 0}, colour = 0;
      for (int pass = 0; pass < 2; pass++) {
#ifdef ZEB_HANDHELD
        bool colourpass = pass == 1;
#else
        bool colourpass = pass == 0;
#endif
        if (colourpass) {
          int r = rand() % 255;
          int gr = rand() % 255;
          int b = rand() % 255;
          colour = rgb(r, gr, b);
        } else {
          for (int i = 0; i < 4 && geometry[g][i]; i++) a[i] = rand() % geometry[g][i];
        }
      }
      switch (g) {
      case 0: line(screen, a[0], a[1], a[2], a[3], colour); break;
      case 1: box(screen, a[0], a[1], a[2], a[3], colour); break;
      case 2: bar(screen, a[0], a[1], a[2], a[3], colour); break;
      case 3: circle(screen, a[0], a[1], a[2], colour); break;
      case 4: fillcircle(screen, a[0], a[1], a[2], colour); break;
      case 5: ellipse(screen, a[0], a[1], a[2], a[3], colour); break;
      case 6: fillellipse(screen, a[0], a[1], a[2], a[3], colour); break;
      }
      screenswap();
      if (joy[8]) state = 2;
    }
  }

  // Closing scroll: passes of the picture from x = -64 to 319 over a screen
  // never cleared; ends on press then release, that last frame unpresented.
  cls(screen, rgb(255, 255, 255));
  while (joy[8]) screenswap();
  state = 0;
  for (;;) {
    for (int x = -64; x <= 319; x++) {
      paste(screen, x, 100, picture);
      paste(screen, 10, 220, prompt);
      if (joy[8]) state = 1;
      if (!joy[8] && state == 1) state = 2;
      if (state == 2) return 0;
      screenswap();
    }
  }
}
