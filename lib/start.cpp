// Start-up, shutdown, frame presentation and the pad state, for every
// target; what one target alone does is in its own file (see target.h).
//
// screenswap is the only reader of SDL's event queue and the only writer of
// joy and ticks; joy holds 0 or 1 in slots 0-18 and slot 19 stays 0.
// ZEBscreen is the video surface, unless the target's window is scaled
// (lib/desktop.cpp).
//
// SIGINT and SIGTERM: SDL 1.2's own handler pushes a quit event from inside
// the signal handler, taking the event queue's lock, and hangs for good when
// the signal lands in an SDL_PollEvent that holds it. SDL installs its
// handler only where it finds the default disposition, so zeb_start installs
// one of its own first that only records the request; screenswap ends the
// process for it as for a quit event.
#include "internal.h"
#include "keys.h"

#include <SDL_ttf.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

SDL_Surface *ZEBscreen;
Uint32 ticks;
int joy[20];

// Set by the signal handler; screenswap ends the process once it is set.
static volatile sig_atomic_t stop;

// Records a SIGINT or SIGTERM: nothing else is safe inside a handler.
static void onsignal(int) { stop = 1; }

// Takes sig with onsignal where its disposition is the default: an ignored
// signal, or one the game handles itself, is left as it is.
static void catchsig(int sig) {
  struct sigaction old;
  struct sigaction act = {};
  if (sigaction(sig, NULL, &old) || old.sa_handler != SIG_DFL) return;
  act.sa_handler = onsignal;
  act.sa_flags = SA_RESTART;  // the game's own blocking calls go on
  sigemptyset(&act.sa_mask);
  sigaction(sig, &act, NULL);
}

// The 320x240x16 screen: the video surface itself, unless the target's
// window scales and is asked to.
static SDL_Surface *openscreen(void) {
  if constexpr (scalable) {
    int n = winscale();
    if (n > 1) return winopen(n);
  }
  return SDL_SetVideoMode(320, 240, 16, 0);
}

// Shows the frame: flips the screen, unless the target shows it enlarged.
static void present(void) {
  if constexpr (scalable) {
    if (winshow()) return;
  }
  SDL_Flip(ZEBscreen);
}

SDL_Surface *zeb_start(void) {
  ZEBscreen = NULL;
  catchsig(SIGINT);
  catchsig(SIGTERM);
  if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
    fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
    exit(1);
  }
  atexit(zeb_terminate);
  Mix_OpenAudio(44100, AUDIO_U8, 2, 8192);
  TTF_Init();
  SDL_ShowCursor(SDL_DISABLE);
  ZEBscreen = openscreen();
  if (!ZEBscreen) {
    fprintf(stderr, "Couldn't set 320x240x16 video mode: %s\n", SDL_GetError());
    exit(2);
  }
  if (SDL_NumJoysticks() > 0 && !SDL_JoystickOpen(0))
    fprintf(stderr, "Couldn't open joystick 0: %s\n", SDL_GetError());
  return ZEBscreen;
}

void zeb_terminate(void) {
  SDL_Quit();
  if constexpr (menu_at_exit) handover();
}

// The pad slot a key feeds, or -1.
static int keyslot(SDLKey k) {
  switch (k) {
#define SLOT(key, slot, name, slotname, label) \
  case key: return slot;
    ZEB_KEYS(SLOT)
#undef SLOT
  default: return -1;
  }
}

// Applies one key event: its slot, then the diagonals (set on press, clear on
// release). Non-arrow slots never feed a diagonal, so setting them first is
// the same as setting them after the diagonal step.
static void key(SDLKey k, int down) {
  static const int diag[4][3] = {{1, 0, 2}, {3, 4, 2}, {5, 4, 6}, {7, 0, 6}};
  int n = keyslot(k);
  if (n >= 0) joy[n] = down;
  for (const int *d : diag) {
    int both = joy[d[1]] && joy[d[2]];
    if (down && both) joy[d[0]] = 1;
    if (!down && !both) joy[d[0]] = 0;
  }
}

// Handles one event taken off SDL's queue.
static void event(const SDL_Event &e) {
  switch (e.type) {
  case SDL_KEYDOWN:
    if (e.key.keysym.sym == SDLK_c && (e.key.keysym.mod & KMOD_CTRL)) exit(2);
    key(e.key.keysym.sym, 1);
    break;
  case SDL_KEYUP: key(e.key.keysym.sym, 0); break;
  case SDL_JOYBUTTONDOWN:
  case SDL_JOYBUTTONUP:
    if (e.jbutton.button <= 18) joy[e.jbutton.button] = e.type == SDL_JOYBUTTONDOWN;
    break;
  case SDL_QUIT: exit(2);
  }
}

// Takes every queued event into joy; a quit request ends the process.
static void drain(void) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) event(e);
  if (stop) exit(2);
}

// Drains the queue once, and again each round of a busy wait until the
// deadline, then presents and sets the next deadline 2 ms after the present.
// A frame that ran past its deadline so still sees its input. Before
// zeb_start there is no screen: nothing happens.
void screenswap(void) {
  if (!ZEBscreen) return;
  do drain();
  while (SDL_GetTicks() < ticks);
  present();
  ticks = SDL_GetTicks() + 2;
}
