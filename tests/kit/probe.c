/* A small game for the frames kit's own tests. Each frame shows the pad's
 * held slots as boxes and the frame deadline as a bar; after each
 * screenswap it prints "<frames presented> <slots 0..18 as 0/1>" on the
 * standard output, the count as the kit gives it. It ends after PROBE_FRAMES frames (default 50).
 * PROBE_CLOCK=1: it also reads the clock once a frame and draws that.
 * PROBE_PUSH=1: a thread pushes key, joystick and quit events into SDL's
 * queue at real times, two frames or more apart, for recordings made
 * without a display. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <SDL_thread.h>

#include "zeb.h"
#include "zeb_test.h"

/* Pushes presses of keys and of joystick button 3, then a quit, each at
 * least 3 ms and two frames after the one before (the frame count is only
 * read here, and a stale read only waits longer). */
static int push(void *unused) {
  static const struct {
    Uint8 type;
    int code;
  } evs[] = {{SDL_KEYDOWN, SDLK_RIGHT}, {SDL_KEYUP, SDLK_RIGHT},       {SDL_KEYDOWN, SDLK_a},
             {SDL_JOYBUTTONDOWN, 3},    {SDL_KEYUP, SDLK_a},           {SDL_JOYBUTTONUP, 3},
             {SDL_KEYDOWN, SDLK_UP},    {SDL_KEYDOWN, SDLK_LEFT},      {SDL_KEYUP, SDLK_UP},
             {SDL_KEYUP, SDLK_LEFT},    {SDL_KEYDOWN, SDLK_RETURN},    {SDL_QUIT, 0}};
  (void)unused;
  for (size_t i = 0; i < sizeof evs / sizeof evs[0]; i++) {
    SDL_Event e;
    long f = zeb_test_frames();
    SDL_Delay(3);
    while (zeb_test_frames() < f + 2) SDL_Delay(1);
    memset(&e, 0, sizeof e);
    e.type = evs[i].type;
    if (e.type == SDL_JOYBUTTONDOWN || e.type == SDL_JOYBUTTONUP) e.jbutton.button = (Uint8)evs[i].code;
    else e.key.keysym.sym = (SDLKey)evs[i].code;
    SDL_PushEvent(&e);
  }
  return 0;
}

/* Draws and reports PROBE_FRAMES frames. */
int main(void) {
  const char *n = getenv("PROBE_FRAMES");
  const char *clock = getenv("PROBE_CLOCK");
  const char *p = getenv("PROBE_PUSH");
  long frames = n ? atol(n) : 50;
  SDL_Surface *s = zeb_start();
  char name[32];
  printf("driver %s\n", SDL_VideoDriverName(name, sizeof name) ? name : "none");
  if (p && *p == '1') SDL_CreateThread(push, NULL);
  for (long k = 1; k <= frames; k++) {
    cls(s, 0);
    for (int i = 0; i < 19; i++)
      if (joy[i]) bar(s, i * 16, 0, 15, 15, rgb(255, 255, 255));
    bar(s, 0, 100, ticks % 320, 10, rgb(255, 0, 0));
    if (clock && *clock == '1') bar(s, 0, 120, SDL_GetTicks() % 320, 10, rgb(0, 255, 0));
    screenswap();
    printf("%ld ", zeb_test_frames());
    for (int i = 0; i < 19; i++) putchar('0' + joy[i]);
    putchar('\n');
  }
  return 0;
}
