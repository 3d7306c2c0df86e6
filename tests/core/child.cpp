// Started by the start-up and signal tests: brings the library up, then ends
// the way argv[1] names: "return" (main returns 0), "exit" (exit(5)) or
// "quit" (a window close taken off the queue by screenswap); or "loop"
// (writes "ready" to stdout, then draws and presents frames for ever),
// "signals" (writes who handles SIGINT and SIGTERM, one line each: default,
// ignored, SDL, game or library, and returns 0) or "scale" (presents a
// pattern, describes on stderr the video surface that shows it, and returns
// 0) or "title" (writes the window's title on stderr, sets another with
// zeb_title and writes it again). With ZEB_TITLE set the program names its
// window so before it starts the library. With ZEB_NO_MODE set in the environment the video mode is refused;
// with ZEB_NO_PAD set a joystick is there but does not open; with
// ZEB_OWN_HANDLER set the program takes both signals itself before it
// starts the library. With ZEB_KEEP set it writes a line to its standard
// output and to the file ZEB_KEEP names, both before and after zeb_start,
// and never flushes or closes either: only the library's and the C
// library's own flushing can bring them out.
#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zeb.h"

// These stand in front of SDL's own calls, so that a test can make them fail.
extern "C" SDL_Surface *SDL_SetVideoMode(int w, int h, int bpp, Uint32 flags) {
  static auto real =
      (SDL_Surface * (*)(int, int, int, Uint32)) dlsym(RTLD_NEXT, "SDL_SetVideoMode");
  if (getenv("ZEB_NO_MODE")) {
    SDL_SetError("mode refused by the test");
    return NULL;
  }
  return real(w, h, bpp, flags);
}

extern "C" int SDL_NumJoysticks(void) {
  static auto real = (int (*)(void))dlsym(RTLD_NEXT, "SDL_NumJoysticks");
  return getenv("ZEB_NO_PAD") ? 1 : real();
}

extern "C" SDL_Joystick *SDL_JoystickOpen(int index) {
  static auto real = (SDL_Joystick * (*)(int)) dlsym(RTLD_NEXT, "SDL_JoystickOpen");
  if (getenv("ZEB_NO_PAD")) {
    SDL_SetError("pad refused by the test");
    return NULL;
  }
  return real(index);
}

// Writes when to the standard output and to the kept file, both buffered.
static void keep(FILE *f, const char *when) {
  if (!f) return;
  printf("stdout %s\n", when);
  fprintf(f, "file %s\n", when);
}

// The game's own handler, for ZEB_OWN_HANDLER.
static void mine(int) {}

// Who handles sig now.
static const char *handler(int sig) {
  struct sigaction a;
  Dl_info info;
  sigaction(sig, NULL, &a);
  if (a.sa_handler == SIG_DFL) return "default";
  if (a.sa_handler == SIG_IGN) return "ignored";
  if (a.sa_handler == mine) return "game";
  if (dladdr((void *)a.sa_handler, &info) && info.dli_fname && strstr(info.dli_fname, "libSDL")) return "SDL";
  return "library";
}

// The pattern "scale" paints: every pixel differs from its neighbours.
static int pattern(int x, int y) { return (x * 37 + y * 91 + (x ^ y)) & 0xFFFF; }

// Paints the pattern, presents it and describes the video surface: its
// size, whether it is the screen itself, and how many of its pixels are not
// the screen pixel they enlarge (pixel (x, y) shows (x / n, y / n) at n
// times the size).
static void scaled(void) {
  for (int y = 0; y < 240; y++)
    for (int x = 0; x < 320; x++) plot(ZEBscreen, x, y, pattern(x, y));
  screenswap();
  SDL_Surface *v = SDL_GetVideoSurface();
  int n = v->w / 320, bad = 0;
  for (int y = 0; y < v->h; y++)
    for (int x = 0; x < v->w; x++)
      bad += ((Uint16 *)((Uint8 *)v->pixels + y * v->pitch))[x] != pattern(x / n, y / n);
  fprintf(stderr, "screen %dx%dx%d%s, window %dx%d, %d pixels unlike the screen's\n", ZEBscreen->w,
          ZEBscreen->h, ZEBscreen->format->BitsPerPixel, v == ZEBscreen ? " is the window" : "",
          v->w, v->h, bad);
}

int main(int argc, char **argv) {
  const char *how = argc > 1 ? argv[1] : "return";
  const char *kept = getenv("ZEB_KEEP");
  FILE *f = kept ? fopen(kept, "w") : NULL;
  keep(f, "before start");
  if (getenv("ZEB_TITLE")) zeb_title(getenv("ZEB_TITLE"));
  if (getenv("ZEB_OWN_HANDLER")) {
    signal(SIGINT, mine);
    signal(SIGTERM, mine);
  }
  zeb_start();
  keep(f, "after start");
  if (!strcmp(how, "signals")) {
    printf("%s\n%s\n", handler(SIGINT), handler(SIGTERM));
    return 0;
  }
  if (!strcmp(how, "loop")) {
    if (write(1, "ready\n", 6) != 6) return 4;
    for (int n = 0;; n++) {
      cls(ZEBscreen, rgb(n & 255, 0, 0));
      screenswap();
    }
  }
  if (!strcmp(how, "title")) {
    char *title;
    char *icon;
    SDL_WM_GetCaption(&title, &icon);
    fprintf(stderr, "title %s, icon %s\n", title ? title : "none", icon ? icon : "none");
    zeb_title("after start");
    SDL_WM_GetCaption(&title, &icon);
    fprintf(stderr, "title %s, icon %s\n", title ? title : "none", icon ? icon : "none");
    return 0;
  }
  if (!strcmp(how, "exit")) exit(5);
  if (!strcmp(how, "scale")) scaled();
  if (!strcmp(how, "quit")) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    ticks = SDL_GetTicks() + 1000;
    screenswap();
    return 3;  // the quit was not seen
  }
  return 0;
}
