/* A small game for the frames kit's own tests. Each frame shows the pad's
 * held slots as boxes and the frame deadline as a bar; after each
 * screenswap it prints "<frames presented> <slots 0..18 as 0/1>" on the
 * standard output, the count as the kit gives it. It ends after PROBE_FRAMES frames (default 50).
 * PROBE_CLOCK=1: it also reads the clock once a frame and draws that, and
 * adds to each line " <ticks> <that reading>".
 * PROBE_PUSH=1: a thread pushes key, joystick and quit events into SDL's
 * queue at real times, two frames or more apart, for recordings made
 * without a display.
 * PROBE_SAVE=<file> ("~/" for the home folder): a high score, read at the
 * start (0 when there is none), drawn as a bar on every frame, and saved
 * one higher at the end.
 * PROBE_SCROLL=1: under it all, a backdrop of noise that scrolls up a row
 * a frame, as an animated game's.
 * PROBE_STILL=1: no deadline bar, so that the frames hang on the script and
 * the score alone, not on how often zeb reads the clock.
 * PROBE_FPS=n: zeb_fps(n) before the first frame, and a last line
 * "sleeps <n>": the calls of SDL_Delay from its screenswap calls that
 * reached SDL. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <SDL_thread.h>
#include <dlfcn.h>

#include "zeb.h"
#include "zeb_test.h"

/* Pushes presses of keys and of joystick button 3, moves of joystick 0's
 * hat and of its axis 1 (code, then value), then a quit, each at least
 * 3 ms and two frames after the one before (the frame count is only read
 * here, and a stale read only waits longer). */
static int push(void *unused) {
  static const struct {
    Uint8 type;
    int code;
    int value;
  } evs[] = {{SDL_KEYDOWN, SDLK_RIGHT, 0},
             {SDL_KEYUP, SDLK_RIGHT, 0},
             {SDL_KEYDOWN, SDLK_a, 0},
             {SDL_JOYBUTTONDOWN, 3, 0},
             {SDL_KEYUP, SDLK_a, 0},
             {SDL_JOYBUTTONUP, 3, 0},
             {SDL_JOYHATMOTION, SDL_HAT_LEFTUP, 0},
             {SDL_JOYAXISMOTION, 1, 30000},
             {SDL_JOYHATMOTION, SDL_HAT_CENTERED, 0},
             {SDL_JOYAXISMOTION, 1, -7},
             {SDL_KEYDOWN, SDLK_UP, 0},
             {SDL_KEYDOWN, SDLK_LEFT, 0},
             {SDL_KEYUP, SDLK_UP, 0},
             {SDL_KEYUP, SDLK_LEFT, 0},
             {SDL_KEYDOWN, SDLK_RETURN, 0},
             {SDL_QUIT, 0, 0}};
  (void)unused;
  for (size_t i = 0; i < sizeof evs / sizeof evs[0]; i++) {
    SDL_Event e;
    long f = zeb_test_frames();
    SDL_Delay(3);
    while (zeb_test_frames() < f + 2) SDL_Delay(1);
    memset(&e, 0, sizeof e);
    e.type = evs[i].type;
    if (e.type == SDL_JOYBUTTONDOWN || e.type == SDL_JOYBUTTONUP) {
      e.jbutton.button = (Uint8)evs[i].code;
    } else if (e.type == SDL_JOYHATMOTION) {
      e.jhat.value = (Uint8)evs[i].code;
    } else if (e.type == SDL_JOYAXISMOTION) {
      e.jaxis.axis = (Uint8)evs[i].code;
      e.jaxis.value = (Sint16)evs[i].value;
    } else {
      e.key.keysym.sym = (SDLKey)evs[i].code;
    }
    SDL_PushEvent(&e);
  }
  return 0;
}

/* Counts the sleeps of the main thread's screenswap calls that reach SDL:
 * under the frames kit only those that its stand-in lets through (SDL's own
 * threads sleep as well). */
static int sleeps;
static int swapping;
static Uint32 main_thread;
void SDL_Delay(Uint32 ms) {
  static void (*real)(Uint32);
  if (!real) *(void **)&real = dlsym(RTLD_NEXT, "SDL_Delay");
  if (swapping && SDL_ThreadID() == main_thread) sleeps++;
  real(ms);
}

/* The path of PROBE_SAVE, or null. */
static const char *save_path(void) {
  static char path[4096];
  const char *v = getenv("PROBE_SAVE");
  const char *home = getenv("HOME");
  if (!v) return NULL;
  if (strncmp(v, "~/", 2)) return v;
  snprintf(path, sizeof path, "%s/%s", home ? home : "", v + 2);
  return path;
}

/* The backdrop of frame k: 8-pixel strips of four shades, row y showing
 * the noise of row y + k. */
static void backdrop(SDL_Surface *s, long k) {
  for (int y = 0; y < 240; y++)
    for (int x = 0; x < 320; x += 8) {
      unsigned h = (unsigned)((y + k) % 240) * 2654435761u ^ (unsigned)x * 40503u;
      int v = (int)((h ^ h >> 13) * 97u >> 7 & 3);
      hline(s, x, y, 8, rgb(20 + 30 * v, 10 * v, 60 + 20 * v));
    }
}

/* Draws and reports PROBE_FRAMES frames. */
int main(void) {
  const char *n = getenv("PROBE_FRAMES");
  const char *clock = getenv("PROBE_CLOCK");
  const char *p = getenv("PROBE_PUSH");
  const char *scroll = getenv("PROBE_SCROLL");
  const char *still = getenv("PROBE_STILL");
  const char *fps = getenv("PROBE_FPS");
  const char *save = save_path();
  long frames = n ? atol(n) : 50;
  long score = 0;
  FILE *f = save ? fopen(save, "r") : NULL;
  if (f && fscanf(f, "%ld", &score) != 1) score = 0;
  if (f) fclose(f);
  SDL_Surface *s = zeb_start();
  char name[32];
  printf("driver %s\n", SDL_VideoDriverName(name, sizeof name) ? name : "none");
  if (p && *p == '1') SDL_CreateThread(push, NULL);
  if (fps) zeb_fps(atoi(fps));
  main_thread = SDL_ThreadID();
  for (long k = 1; k <= frames; k++) {
    Uint32 t = 0;
    cls(s, 0);
    if (scroll && *scroll == '1') backdrop(s, k);
    for (int i = 0; i < 19; i++)
      if (joy[i]) bar(s, i * 16, 0, 15, 15, rgb(255, 255, 255));
    if (!still || *still != '1') bar(s, 0, 100, ticks % 320, 10, rgb(255, 0, 0));
    if (clock && *clock == '1') {
      t = SDL_GetTicks();
      bar(s, 0, 120, t % 320, 10, rgb(0, 255, 0));
    }
    if (save) bar(s, 0, 140, (int)(score * 10 % 320), 10, rgb(0, 0, 255));
    swapping = 1;
    screenswap();
    swapping = 0;
    printf("%ld ", zeb_test_frames());
    for (int i = 0; i < 19; i++) putchar('0' + joy[i]);
    if (clock && *clock == '1') printf(" %lu %lu", (unsigned long)ticks, (unsigned long)t);
    putchar('\n');
  }
  if (fps) printf("sleeps %d\n", sleeps);
  f = save ? fopen(save, "w") : NULL;
  if (f) {
    fprintf(f, "%ld\n", score + 1);
    fclose(f);
  }
  return 0;
}
