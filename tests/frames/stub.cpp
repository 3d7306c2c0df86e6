// Scripted stand-ins for the three SDL calls through which the demo meets
// time, input and the display, and a wrapper of screenswap that stands for
// the time a frame takes to draw. The program is linked with
//   -Wl,--wrap=SDL_GetTicks,--wrap=SDL_PollEvent,--wrap=SDL_Flip,--wrap=screenswap
// so the library's calls land here while SDL itself (dummy video and audio
// drivers) does everything else. All of it is driven by the environment:
//
// ZEB_FRAMES_SCRIPT  file of input events, one per line, '#' to end of line
//                    is a comment, blank lines are skipped:
//                      <n> down <key> [ctrl]  key press (ctrl: KMOD_LCTRL held)
//                      <n> up <key>           key release
//                      <n> press <key>        down at <n>, up at <n> + 1
//                      <n> jdown <button>     joystick 0 button press
//                      <n> jup <button>       joystick 0 button release
//                      <n> quit               window closed (SDL_QUIT)
//                      <n> signal <INT|TERM>  that signal, raised in the poll
//                                             that would take frame <n>'s events
//                    <key> is a name (return space up down left right lshift
//                    rshift a s d f pageup pagedown rctrl lctrl c) or an SDLK
//                    number. An event of frame <n> is queued once <n> frames
//                    have been presented, so the call of screenswap that
//                    presents frame <n> + 1 takes it off the queue and the
//                    demo sees it after that frame; events of one frame come
//                    in file order. No script: no events at all.
//                    The demo runs to its end (status 0, 342 frames) on
//                      260 press return
//                    and the same line for 270, 280, ... 340: one press for
//                    the pad test, one per gallery, one for the closing scroll.
// ZEB_FRAMES_LOG     text file, one line per presented frame:
//                    "<frame number from 1> <FNV-1a 64 of the pixels, hex>".
// ZEB_FRAMES_DUMP    binary file, each presented frame as runs covering its
//                    320 x 240 pixels row by row: pairs of native uint16
//                    (run length 1..65535, pixel value).
// ZEB_FRAMES_LIMIT   presented frames allowed (default 20000); the next
//                    present instead ends the process with status 3, so a
//                    script that runs out cannot hang a test.
// ZEB_FRAMES_DRAW_MS milliseconds every frame takes to draw (default 0): the
//                    clock moves on that much before each call of screenswap.
//
// The clock advances by 1 ms at every SDL_GetTicks call, so the run is the
// same on every machine: a frame drawn in no time waits one round for its
// deadline, one of 1 ms or more comes after it; either way the call takes
// off the queue exactly the events queued before it. A bad script ends the
// process with status 4.
#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" {
Uint32 __wrap_SDL_GetTicks(void);
int __wrap_SDL_PollEvent(SDL_Event *e);
int __wrap_SDL_Flip(SDL_Surface *s);
int __real_SDL_Flip(SDL_Surface *s);
void __wrap_screenswap(void);
void __real_screenswap(void);
}

namespace {

struct Ev {
  long frame;
  SDL_Event e;
  int sig;  // a signal to raise instead of an event, or 0
};

Uint32 clock_ms;
Uint32 draw_ms;
long flips;
std::vector<Ev> script;
size_t next;
FILE *logf, *dumpf;
long limit = 20000;

const struct {
  const char *name;
  SDLKey sym;
} keys[] = {
    {"return", SDLK_RETURN}, {"space", SDLK_SPACE},   {"up", SDLK_UP},
    {"down", SDLK_DOWN},     {"left", SDLK_LEFT},     {"right", SDLK_RIGHT},
    {"lshift", SDLK_LSHIFT}, {"rshift", SDLK_RSHIFT}, {"a", SDLK_a},
    {"s", SDLK_s},           {"d", SDLK_d},           {"f", SDLK_f},
    {"pageup", SDLK_PAGEUP}, {"pagedown", SDLK_PAGEDOWN}, {"rctrl", SDLK_RCTRL},
    {"lctrl", SDLK_LCTRL},   {"c", SDLK_c},
};

[[noreturn]] void bad(int line, const char *what) {
  fprintf(stderr, "frames stub: script line %d: %s\n", line, what);
  exit(4);
}

int keysym(const char *w, int line) {
  for (auto &k : keys)
    if (!strcmp(w, k.name)) return k.sym;
  char *end;
  long n = strtol(w, &end, 10);
  if (*w && !*end && n >= 0 && n < SDLK_LAST) return (int)n;
  bad(line, "unknown key");
}

void add(long frame, Uint8 type, int code, SDLMod mod) {
  Ev v;
  memset(&v, 0, sizeof v);
  v.frame = frame;
  v.e.type = type;
  if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
    v.e.key.keysym.sym = (SDLKey)code;
    v.e.key.keysym.mod = mod;
  } else if (type == SDL_JOYBUTTONDOWN || type == SDL_JOYBUTTONUP) {
    v.e.jbutton.button = (Uint8)code;
  }
  script.push_back(v);
}

void parse(FILE *f) {
  char buf[256];
  for (int line = 1; fgets(buf, sizeof buf, f); line++) {
    if (char *c = strchr(buf, '#')) *c = 0;
    char op[32] = "", arg[32] = "", opt[32] = "";
    long n;
    int got = sscanf(buf, "%ld %31s %31s %31s", &n, op, arg, opt);
    if (got <= 0) continue;
    if (got < 2 || n < 0) bad(line, "expected <frame> <event>");
    SDLMod mod = !strcmp(opt, "ctrl") ? KMOD_LCTRL : KMOD_NONE;
    if (*opt && !mod) bad(line, "unknown option");
    if (!strcmp(op, "quit")) {
      add(n, SDL_QUIT, 0, KMOD_NONE);
      continue;
    }
    if (got < 3) bad(line, "missing key or button");
    if (!strcmp(op, "signal")) {
      if (strcmp(arg, "INT") && strcmp(arg, "TERM")) bad(line, "unknown signal");
      add(n, 0, 0, KMOD_NONE);
      script.back().sig = !strcmp(arg, "INT") ? SIGINT : SIGTERM;
      continue;
    }
    if (!strcmp(op, "down")) {
      add(n, SDL_KEYDOWN, keysym(arg, line), mod);
    } else if (!strcmp(op, "up")) {
      add(n, SDL_KEYUP, keysym(arg, line), mod);
    } else if (!strcmp(op, "press")) {
      add(n, SDL_KEYDOWN, keysym(arg, line), mod);
      add(n + 1, SDL_KEYUP, keysym(arg, line), mod);
    } else if (!strcmp(op, "jdown") || !strcmp(op, "jup")) {
      int b = atoi(arg);
      if (b < 0 || b > 255) bad(line, "button out of range");
      add(n, !strcmp(op, "jdown") ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP, b, KMOD_NONE);
    } else {
      bad(line, "unknown event");
    }
  }
  std::stable_sort(script.begin(), script.end(),
                   [](const Ev &a, const Ev &b) { return a.frame < b.frame; });
}

// Reads the environment once, on the first call that needs it.
void setup() {
  static bool done;
  if (done) return;
  done = true;
  if (const char *p = getenv("ZEB_FRAMES_SCRIPT")) {
    FILE *f = fopen(p, "r");
    if (!f) bad(0, "cannot open the script");
    parse(f);
    fclose(f);
  }
  if (const char *p = getenv("ZEB_FRAMES_LOG")) logf = fopen(p, "w");
  if (const char *p = getenv("ZEB_FRAMES_DUMP")) dumpf = fopen(p, "wb");
  if (const char *p = getenv("ZEB_FRAMES_LIMIT")) limit = atol(p);
  if (const char *p = getenv("ZEB_FRAMES_DRAW_MS")) draw_ms = (Uint32)atol(p);
}

// Writes one frame to the log and the dump. Both are flushed at once: the
// process may end in exit(2) or, on the handheld, in an exec at exit.
void record(SDL_Surface *s) {
  static uint16_t runs[2 * 320 * 240];
  size_t k = 0;
  uint64_t h = 14695981039346656037ull;
  uint16_t len = 0, val = 0;
  for (int y = 0; y < s->h; y++) {
    const uint16_t *row = (const uint16_t *)((const uint8_t *)s->pixels + y * s->pitch);
    for (int x = 0; x < s->w; x++) {
      uint16_t p = row[x];
      h = (h ^ (p & 255)) * 1099511628211ull;
      h = (h ^ (p >> 8)) * 1099511628211ull;
      if (len && (p != val || len == 65535)) {
        runs[k++] = len;
        runs[k++] = val;
        len = 0;
      }
      val = p;
      len++;
    }
  }
  runs[k++] = len;
  runs[k++] = val;
  if (logf) {
    fprintf(logf, "%ld %016llx\n", flips, (unsigned long long)h);
    fflush(logf);
  }
  if (dumpf) {
    fwrite(runs, sizeof runs[0], k, dumpf);
    fflush(dumpf);
  }
}

}  // namespace

Uint32 __wrap_SDL_GetTicks(void) { return clock_ms++; }

int __wrap_SDL_PollEvent(SDL_Event *e) {
  setup();
  for (; next < script.size() && script[next].frame <= flips && script[next].sig; next++)
    raise(script[next].sig);
  if (next >= script.size() || script[next].frame > flips) return 0;
  if (e) *e = script[next++].e;  // a null event only asks whether one is waiting
  return 1;
}

int __wrap_SDL_Flip(SDL_Surface *s) {
  setup();
  if (flips >= limit) {
    fprintf(stderr, "frames stub: more than %ld frames\n", limit);
    exit(3);
  }
  flips++;
  if (s && s->format->BytesPerPixel == 2 && s->w * s->h <= 320 * 240) record(s);
  return __real_SDL_Flip(s);
}

// The frame's drawing time passes, then the library's own call runs.
void __wrap_screenswap(void) {
  setup();
  clock_ms += draw_ms;
  __real_screenswap();
}
