// Start-up, shutdown, frame presentation and the pad state, for every
// target; what one target alone does is in its own file (see target.h).
//
// screenswap is the only reader of SDL's event queue and the only writer of
// joy, zeb_pressed, zeb_released, ticks, zeb_frames and zeb_frame_ms; the
// three pad arrays hold 0 or 1 in slots 0-18 and slot 19 stays 0. The keys,
// joystick 0's hat and its stick (its first two axes) press and release
// the arrows alike, the diagonals following them; a joystick button holds
// one slot from its press to its release.
// ZEBscreen is the video surface, unless the target's window is scaled
// (lib/desktop.cpp) or the screen is on a page (lib/web.cpp).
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

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

SDL_Surface *zeb_screen;
Uint32 zeb_ticks;
int zeb_joy[ZEB_SLOTS];
int zeb_pressed[ZEB_SLOTS];
int zeb_released[ZEB_SLOTS];
Uint32 zeb_frames;
Uint32 zeb_frame_ms;

// The frame rate set by zeb_fps, 0 for the busy wait. With a rate, frame k
// after the anchor is due at anchor + k * 1000 / rate ms: each deadline comes
// from the anchor, not from the one before, so rounding never accumulates.
static int rate;
static Uint32 anchor;
static Uint64 due;
// The clock when the last frame was presented (or the library started).
static Uint32 shown;
static void anchorat(Uint32 now);

// The title from zeb_title, kept for the window that zeb_start opens; null:
// the program's name.
static char *title;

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
// window scales and is asked to, or the screen is on a page.
static SDL_Surface *openscreen(void) {
  if constexpr (page_screen) return zeb_pagescreen();
  if constexpr (scalable) {
    int n = zeb_winscale();
    if (n > 1) return zeb_winopen(n);
  }
  return SDL_SetVideoMode(320, 240, 16, 0);
}

// Shows the frame: flips the screen, unless the target shows it enlarged
// or on a page.
static void present(void) {
  if constexpr (page_screen) {
    zeb_pageshow();
    return;
  }
  if constexpr (scalable) {
    if (zeb_winshow()) return;
  }
  SDL_Flip(zeb_screen);
}

// Whether start-up counts a terminal video driver as no display: where the
// target's fact says so, and only when the user named no driver.
static bool guard(void) { return terminal_is_no_display && !getenv("SDL_VIDEODRIVER"); }

// True when SDL chose a video driver that shows nothing on a display: the
// classic SDL's terminal drivers, which draw the screen as text into the
// terminal, or sdl12-compat's fallback to SDL2's offscreen driver.
static bool terminal(void) {
  char name[16];
  if (!SDL_VideoDriverName(name, sizeof name)) return false;
  return !strcmp(name, "aalib") || !strcmp(name, "caca") || !strcmp(name, "offscreen");
}

SDL_Surface *zeb_start(void) {
  zeb_screen = NULL;
  catchsig(SIGINT);
  catchsig(SIGTERM);
  // Without a display SDL 1.2 falls back to a terminal driver (sdl12-compat
  // to an offscreen one): that counts as no display at all, as SDL itself says when it finds no driver. The
  // caca driver writes to the terminal as it starts, unless its library is
  // told to draw nowhere, so it is told for the start.
  bool guarded = guard();
  bool quiet = guarded && !getenv("CACA_DRIVER");
  if (quiet) setenv("CACA_DRIVER", "null", 1);
  // SDL tries the audio device as it starts, and opens it in Mix_OpenAudio.
  if constexpr (alsa_audio) zeb_hushaudio(true);
  int up = SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
  if (quiet) unsetenv("CACA_DRIVER");
  if (up < 0) {
    fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
    exit(1);
  }
  if (guarded && terminal()) {
    SDL_Quit();
    fprintf(stderr, "Couldn't initialize SDL: No available video device\n");
    exit(1);
  }
  atexit(zeb_terminate);
  // SDL keeps a caption set before its start nowhere, so it is set here,
  // for the window that openscreen makes.
  if constexpr (!page_screen) {
    const char *name = title ? title : program_invocation_short_name;
    SDL_WM_SetCaption(name, name);
  }
  Mix_OpenAudio(44100, AUDIO_U8, 2, 8192);
  if constexpr (alsa_audio) zeb_hushaudio(false);
  TTF_Init();
  SDL_ShowCursor(SDL_DISABLE);
  zeb_screen = openscreen();
  if (!zeb_screen) {
    fprintf(stderr, "Couldn't set 320x240x16 video mode: %s\n", SDL_GetError());
    exit(2);
  }
  if (!page_pad && SDL_NumJoysticks() > 0 && !SDL_JoystickOpen(0))
    fprintf(stderr, "Couldn't open joystick 0: %s\n", SDL_GetError());
  shown = SDL_GetTicks();
  anchorat(shown);
  return zeb_screen;
}

void zeb_title(const char *text) {
  char *copy = text ? strdup(text) : NULL;
  if (!copy) return;
  free(title);
  title = copy;
  if constexpr (page_screen)
    zeb_pagetitle(title);
  else if (zeb_screen)
    SDL_WM_SetCaption(title, title);
}

void zeb_terminate(void) {
  zeb_closefonts();
  zeb_freetracks();
  SDL_Quit();
  if constexpr (menu_at_exit) zeb_handover();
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

// Sets slot n (none: -1) as a key press or release does, then the diagonals
// (set on press, clear on release). Non-arrow slots never feed a diagonal,
// so setting them first is the same as setting them after the diagonal step.
static void hold(int n, int down) {
  if (n >= 0) zeb_joy[n] = down;
  for (const int *d : zeb_diagonals) {
    int both = zeb_joy[d[1]] && zeb_joy[d[2]];
    if (down && both) zeb_joy[d[0]] = 1;
    if (!down && !both) zeb_joy[d[0]] = 0;
  }
}

// ---- joystick 0 ----

// The buttons zeb_joymap maps; higher ones feed nothing.
const int BUTTONS = 32;
// The slot the game chose for each button (where chosen is set).
static bool chosen[BUTTONS];
static int mapped[BUTTONS];
// The buttons whose press holds a slot (bit b: button b), and that slot.
static Uint32 holding;
static int heldin[BUTTONS];
// Joystick 0's first hat and first two axes as their last events left
// them, and the arrows they hold, as bits of the arrows' slots.
static Uint8 hat;
static Sint16 axes[2];
static int steered;
// An axis holds its direction from half its travel on, so a stick at rest
// holds nothing and one pushed between two arrows holds both.
const int DEADZONE = 16384;

void zeb_joymap(int button, int slot) {
  if (button < 0 || button >= BUTTONS || slot < -1 || slot > ZEB_CLICK) return;
  chosen[button] = true;
  mapped[button] = slot;
}

// The slot button b feeds unless the game chose one: by meaning for a
// gamepad of the page's standard layout (lib/keys.h), else slot b (0..18).
static int defaultslot(int b) {
  if constexpr (page_pad) {
    if (zeb_pagestandard()) {
      switch (b) {
#define STANDARD(button, slot) \
  case button: return slot;
        ZEB_STANDARD(STANDARD)
#undef STANDARD
      default: return -1;
      }
    }
  }
  return b <= ZEB_CLICK ? b : -1;
}

// Applies a button going down or up: a press holds the slot the button is
// mapped to then, and its release lets go of that same slot.
static void button(int b, bool down) {
  if (b >= BUTTONS) return;
  Uint32 bit = 1u << b;
  if (holding & bit) zeb_joy[heldin[b]] = 0;
  holding &= ~bit;
  int n = chosen[b] ? mapped[b] : defaultslot(b);
  if (!down || n < 0) return;
  zeb_joy[n] = 1;
  heldin[b] = n;
  holding |= bit;
}

// The arrows the hat and the stick hold now, as bits of their slots.
static int arrows(void) {
  int a = 0;
  if ((hat & SDL_HAT_UP) || axes[1] <= -DEADZONE) a |= 1 << ZEB_UP;
  if ((hat & SDL_HAT_LEFT) || axes[0] <= -DEADZONE) a |= 1 << ZEB_LEFT;
  if ((hat & SDL_HAT_DOWN) || axes[1] >= DEADZONE) a |= 1 << ZEB_DOWN;
  if ((hat & SDL_HAT_RIGHT) || axes[0] >= DEADZONE) a |= 1 << ZEB_RIGHT;
  return a;
}

// Brings the arrows in line with the hat and the stick, each one that
// changed pressed or released as its key would be, so that the diagonals
// follow. An event's slots count as pressed or released by how they end
// (event), so a move from up straight to left shows no up-left on the way.
static void steer(void) {
  static const int arrow[4] = {ZEB_UP, ZEB_LEFT, ZEB_DOWN, ZEB_RIGHT};
  int now = arrows();
  for (int n : arrow)
    if ((now ^ steered) >> n & 1) hold(n, now >> n & 1);
  steered = now;
}

// Takes one event into joy.
static void apply(const SDL_Event &e) {
  switch (e.type) {
  case SDL_KEYDOWN:
    if (e.key.keysym.sym == SDLK_c && (e.key.keysym.mod & KMOD_CTRL)) exit(2);
    hold(keyslot(e.key.keysym.sym), 1);
    break;
  case SDL_KEYUP: hold(keyslot(e.key.keysym.sym), 0); break;
  case SDL_JOYBUTTONDOWN:
  case SDL_JOYBUTTONUP: button(e.jbutton.button, e.type == SDL_JOYBUTTONDOWN); break;
  case SDL_JOYHATMOTION:
    if (e.jhat.which || e.jhat.hat) break;
    hat = e.jhat.value;
    steer();
    break;
  case SDL_JOYAXISMOTION:
    if (e.jaxis.which || e.jaxis.axis > 1) break;
    axes[e.jaxis.axis] = e.jaxis.value;
    steer();
    break;
  case SDL_QUIT: exit(2);
  }
}

// Handles one event taken off SDL's queue: every slot it turns on or off
// counts in zeb_pressed or zeb_released, so a press and its release drained
// in one call count both although the slot ends as it began.
static void event(const SDL_Event &e) {
  int was[ZEB_SLOTS];
  memcpy(was, zeb_joy, sizeof was);
  apply(e);
  for (int n = 0; n < ZEB_SLOTS; n++) {
    if (zeb_joy[n] && !was[n]) zeb_pressed[n] = 1;
    if (!zeb_joy[n] && was[n]) zeb_released[n] = 1;
  }
}

// The next queued event: SDL's, or the page's.
static bool poll(SDL_Event *e) {
  if constexpr (page_pad) return zeb_pageevent(e);
  return SDL_PollEvent(e);
}

// Takes every queued event into joy; a quit request ends the process.
static void drain(void) {
  SDL_Event e;
  while (poll(&e)) event(e);
  if (stop) exit(2);
}

// The wait without a frame rate: drains once, and again each round of a busy
// wait until the deadline (each round handing the thread back where the
// wait must yield). A frame that ran past its deadline so still sees its
// input.
static void spin(void) {
  drain();
  while (SDL_GetTicks() < zeb_ticks) {
    if constexpr (wait_yields) zeb_yield(0);
    drain();
  }
}

// A tenth of a millisecond's sleep, finer than SDL_Delay's whole ones; a
// target whose wait yields hands the thread back instead.
static void nap(void) {
  if constexpr (wait_yields) {
    zeb_yield(0);
  } else {
    timespec t = {0, 100000};
    nanosleep(&t, NULL);
  }
}

// The wait at a frame rate: drains once, then sleeps until a millisecond
// before the deadline and drains at every wake-up. SDL's clock counts whole
// milliseconds and SDL_Delay may sleep past one, so the last millisecond
// goes in naps of a tenth of one, each followed by a drain: the present
// comes within a nap of the deadline at a fraction of a spin's cost. A
// deadline already gone is not waited for.
static void doze(void) {
  drain();
  for (;;) {
    Sint32 left = (Sint32)(zeb_ticks - SDL_GetTicks());
    if (left <= 0) return;
    if (left > 1)
      SDL_Delay((Uint32)left - 1);
    else
      nap();
    drain();
  }
}

// The next deadline at the frame rate: one period on from the last, or,
// when that is already past (a frame late by a period or more), one period
// after now, so a late frame is followed by whole frames and not a burst.
static void next(Uint32 now) {
  due++;
  zeb_ticks = anchor + (Uint32)(due * 1000 / (Uint64)rate);
  if ((Sint32)(zeb_ticks - now) <= 0) {
    anchor = now;
    due = 1;
    zeb_ticks = now + (Uint32)(1000 / rate);
  }
}

// Anchors the frame rate at now: the next frame is due one period later.
static void anchorat(Uint32 now) {
  anchor = now;
  due = 0;
  if (rate) next(now);
}

void zeb_fps(int fps) {
  rate = fps < 1 ? 0 : fps > 1000 ? 1000 : fps;
  if (zeb_screen) anchorat(SDL_GetTicks());
}

// Waits for the deadline, then presents and counts the frame. Before
// zeb_start there is no screen: nothing happens.
void zeb_screenswap(void) {
  if (!zeb_screen) return;
  memset(zeb_pressed, 0, sizeof zeb_pressed);
  memset(zeb_released, 0, sizeof zeb_released);
  // Where the browser runs only while the program yields to it, a frame that
  // comes late (no wait at all) must still hand it the thread once, or the
  // page would neither paint nor take a key until the game paused.
  if constexpr (wait_yields) zeb_yield(0);
  if (rate)
    doze();
  else
    spin();
  present();
  Uint32 now = SDL_GetTicks();
  zeb_frames++;
  zeb_frame_ms = now - shown;
  shown = now;
  if (rate)
    next(now);
  else
    zeb_ticks = now + 2;
}
