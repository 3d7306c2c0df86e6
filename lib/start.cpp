// Start-up, shutdown, frame presentation and the pad state.
//
// screenswap is the only reader of SDL's event queue and the only writer of
// joy and ticks; joy holds 0 or 1 in slots 0-18 and slot 19 stays 0. At
// scale 1 (the default, and always on the handheld) ZEBscreen is the video
// surface; at a desktop scale n above 1 it is the library's own 320x240
// surface in the window's format, enlarged into the n times larger window
// at each present, the frame loop otherwise the same.
//
// SIGINT and SIGTERM: SDL 1.2's own handler pushes a quit event from inside
// the signal handler, taking the event queue's lock, and hangs for good when
// the signal lands in an SDL_PollEvent that holds it. SDL installs its
// handler only where it finds the default disposition, so zeb_start installs
// one of its own first that only records the request; screenswap ends the
// process for it as for a quit event.
#include "internal.h"

#include <SDL_ttf.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef ZEB_HANDHELD
#include <unistd.h>
#ifndef ZEB_MENU_DIR
#define ZEB_MENU_DIR "/usr/gp2x"
#endif
#endif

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
  struct sigaction old, act = {};
  if (sigaction(sig, NULL, &old) || old.sa_handler != SIG_DFL) return;
  act.sa_handler = onsignal;
  act.sa_flags = SA_RESTART;  // the game's own blocking calls go on
  sigemptyset(&act.sa_mask);
  sigaction(sig, &act, NULL);
}

// The desktop window's scale, and at a scale above 1 the window, which then
// shows ZEBscreen with every pixel as a scale x scale block.
static int scale = 1;
static SDL_Surface *window;

// ZEB_SCALE, a whole number from 1 to 16 in plain digits; 1 when unset, when
// not such a number (with a line on stderr) and always on the handheld,
// whose screen is the mode itself.
static int envscale(void) {
#ifdef ZEB_HANDHELD
  return 1;
#else
  const char *v = getenv("ZEB_SCALE");
  if (!v) return 1;
  char *end;
  long n = strtol(v, &end, 10);
  if (*v >= '0' && *v <= '9' && !*end && n >= 1 && n <= 16) return (int)n;
  fprintf(stderr, "ZEB_SCALE=%s ignored: not a whole number from 1 to 16\n", v);
  return 1;
#endif
}

// The 320x240x16 screen: at scale 1 the video surface itself; above, a
// surface in the format of a window that many times larger.
static SDL_Surface *openscreen(void) {
  int n = envscale();
  if (n == 1) return SDL_SetVideoMode(320, 240, 16, 0);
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
  for (int y = 0; y < ZEBscreen->h; y++) {
    const Uint16 *src = row(ZEBscreen, y);
    Uint16 *dst = row(window, (ll)y * scale);
    for (int x = 0; x < ZEBscreen->w; x++) fill(dst + x * scale, scale, src[x]);
    for (int k = 1; k < scale; k++) memcpy(row(window, (ll)y * scale + k), dst, bytes);
  }
  if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
}

// Shows the frame: flips the screen, or at a scale above 1 the window.
static void present(void) {
  if (scale == 1) {
    SDL_Flip(ZEBscreen);
    return;
  }
  enlarge();
  SDL_Flip(window);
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
  closefonts();
  freetracks();
  SDL_Quit();
#ifdef ZEB_HANDHELD
  // exit flushes stdio only after its handlers, this one among them, and the
  // exec would drop whatever is still buffered: flush every stream first.
  fflush(NULL);
  // A failed chdir must not stop the exec; a failed exec lets exit go on.
  if (chdir(ZEB_MENU_DIR)) {
  }
  execl(ZEB_MENU_DIR "/gp2xmenu", ZEB_MENU_DIR "/gp2xmenu", (char *)NULL);
#endif
}

// The pad slot a key feeds, or -1.
static int keyslot(SDLKey k) {
  switch (k) {
  case SDLK_UP: return 0;
  case SDLK_LEFT: return 2;
  case SDLK_DOWN: return 4;
  case SDLK_RIGHT: return 6;
  case SDLK_RETURN: return 8;
  case SDLK_SPACE: return 9;
  case SDLK_LSHIFT: return 10;
  case SDLK_RSHIFT: return 11;
  case SDLK_a: return 12;
  case SDLK_s: return 13;
  case SDLK_d: return 14;
  case SDLK_f: return 15;
  case SDLK_PAGEUP: return 16;
  case SDLK_PAGEDOWN: return 17;
  case SDLK_RCTRL: return 18;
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
