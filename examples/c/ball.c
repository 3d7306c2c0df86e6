/* A ball that the pad rolls around the screen; select (Space on the
 * desktop) beeps, start (Return) ends the game.  With ZEB_EXAMPLE_FRAMES=n
 * in the environment it also ends after n frames, so it can run headless.
 * The sound effect is the file named by the first argument (beep.wav); the
 * game goes on silent without it, or without an audio device. */
#include <stdio.h>
#include <stdlib.h>

#include "zeb.h"

/* 1 when any of the three pad slots is held: a direction and its diagonals. */
static int held(int a, int b, int c) { return joy[a] || joy[b] || joy[c]; }

int main(int argc, char **argv) {
  const char *limit = getenv("ZEB_EXAMPLE_FRAMES");
  long frames = limit ? atol(limit) : -1;
  SDL_Surface *screen = zeb_start();
  const char *wav = argc > 1 ? argv[1] : "beep.wav";
  Mix_Chunk *beep = sound_load(wav);
  SDL_Surface *ball = surface_create(16, 16, 1);
  if (!beep) fprintf(stderr, "ball: no sound from %s\n", wav);
  if (!ball) {
    fprintf(stderr, "ball: cannot make the sprite: %s\n", SDL_GetError());
    return 1;
  }
  /* Black is the key: everything but the ball stays see-through. */
  cls(ball, 0);
  fillcircle(ball, 8, 8, 8, rgb(255, 200, 0));
  circle(ball, 8, 8, 8, rgb(255, 255, 255));

  int x = 152, y = 112;
  /* 60 frames a second on every machine; the ball moves 2 pixels a frame. */
  zeb_fps(60);
  while (frames-- != 0 && !joy[ZEB_START]) {
    x += 2 * (held(ZEB_DOWNRIGHT, ZEB_RIGHT, ZEB_UPRIGHT) - held(ZEB_UPLEFT, ZEB_LEFT, ZEB_DOWNLEFT));
    y += 2 * (held(ZEB_DOWNLEFT, ZEB_DOWN, ZEB_DOWNRIGHT) - held(ZEB_UP, ZEB_UPLEFT, ZEB_UPRIGHT));
    if (x < 0) x = 0;
    if (x > 320 - 16) x = 320 - 16;
    if (y < 0) y = 0;
    if (y > 240 - 16) y = 240 - 16;
    if (zeb_pressed[ZEB_SELECT]) sound_play(beep, -1, 128, 0);

    cls(screen, rgb(0, 0, 96));
    box(screen, 0, 0, 319, 239, rgb(255, 255, 255));
    paste(screen, x, y, ball);
    screenswap();
  }
  surface_destroy(ball);
  sound_destroy(beep);
  return 0;
}
