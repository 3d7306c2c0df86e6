// The frames kit's stand-ins for the three SDL calls through which a game
// made with zeb meets time, input and the display. The game is linked with
//   -Wl,--wrap=SDL_GetTicks,--wrap=SDL_PollEvent,--wrap=SDL_Flip,--wrap=SDL_Delay,
//   --wrap=zeb_screenswap
// (and --undefined for the first four, so the archive member is always taken,
// wherever the linker meets it), so its calls and zeb's land here while SDL
// itself does everything else. The environment drives it (see zeb_test.h):
// a replay feeds the script's events, one frame's worth once that many
// frames are out, and a virtual clock that advances 1 ms per reading, or
// the recorded readings of each frame; a recording passes the real calls
// through and writes down the events they return and every reading, frame
// by frame. A replay's sleeps (SDL_Delay, as zeb_fps waits) pass on the
// virtual clock at once; a recording sleeps for real. Either way each
// presented frame goes to the log and the dump,
// flushed at once: the process may end in exit() or, on the handheld, in an
// exec at exit. A wrapper of screenswap lets the clock stand still or move
// on by the time a frame takes to draw.
//
// On the web zeb presents on the page, takes the page's events and hands the
// thread to the browser in its wait (lib/target.h), so there the kit wraps
// zeb_pageshow, zeb_pageevent and zeb_yield in place of SDL_Flip and
// SDL_PollEvent: a replay never yields, and runs from start to exit at once
// (tools/web/frames.mjs runs it in the browser); players are recorded on the
// desktop.
#include "zeb_test.h"

#include "formats.h"
#include "kit.h"
#include "zeb.h"

#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" {
Uint32 __wrap_SDL_GetTicks(void);
void __wrap_SDL_Delay(Uint32 ms);
Uint32 __real_SDL_GetTicks(void);
void __real_SDL_Delay(Uint32 ms);
void __wrap_zeb_screenswap(void);
void __real_zeb_screenswap(void);
#ifdef __EMSCRIPTEN__
bool __wrap_zeb_pageevent(SDL_Event *e);
void __wrap_zeb_pageshow(void);
void __real_zeb_pageshow(void);
void __wrap_zeb_yield(int ms);
#else
int __wrap_SDL_PollEvent(SDL_Event *e);
int __wrap_SDL_Flip(SDL_Surface *s);
int __real_SDL_PollEvent(SDL_Event *e);
int __real_SDL_Flip(SDL_Surface *s);
#endif
}

namespace {

Script script;
size_t next_ev;    // the next event of the script
size_t next_tick;  // the next run of clock readings
long taken;        // readings taken from script.clock[next_tick]
bool warned;       // the replay was told once that it left the recording
Uint32 clock_ms;   // the virtual clock's next reading
Uint32 draw_ms;    // what each frame takes to draw, on the virtual clock
long flips;
FILE *logf;
FILE *dumpf;
FILE *recf;  // the recording, when recording
long limit = 20000;
std::string rec_events;  // the current frame's events, recorded so far
std::string rec_clock;   // and its clock line
Uint32 run_ms;           // the reading of the current run of equal ones
long run_len;            // its length
long runs;               // the runs in the frame's clock line so far

// Runs headless unless only recording or told otherwise; before main, so
// before SDL starts.
__attribute__((constructor)) void headless() {
  if (getenv("ZEB_FRAMES_RECORD") && !getenv("ZEB_FRAMES_SCRIPT")) return;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// The current run of equal readings into the frame's clock line; a line
// holds 16 runs.
void end_run() {
  if (!run_len) return;
  if (runs && runs % 16 == 0) rec_clock += "\n" + std::to_string(flips) + " clock";
  rec_clock += " " + std::to_string(run_ms);
  if (run_len > 1) rec_clock += "*" + std::to_string(run_len);
  run_len = 0;
  runs++;
}

// Writes what the recording holds for the frame being made.
void write_frame() {
  end_run();
  fputs(rec_events.c_str(), recf);
  if (runs) fprintf(recf, "%ld clock%s\n", flips, rec_clock.c_str());
  fflush(recf);
  rec_events.clear();
  rec_clock.clear();
  runs = 0;
}

// Reads the environment once, on the first call that needs it.
void setup() {
  static bool done;
  if (done) return;
  done = true;
  const char *sp = getenv("ZEB_FRAMES_SCRIPT");
  const char *rp = getenv("ZEB_FRAMES_RECORD");
  if (sp && rp) fail("ZEB_FRAMES_SCRIPT and ZEB_FRAMES_RECORD are both set: replay or record, not both");
#ifdef __EMSCRIPTEN__
  if (rp) fail("ZEB_FRAMES_RECORD: players are recorded with the desktop's build, whose recording replays here");
#endif
  if (sp) {
    FILE *f = fopen(sp, "r");
    if (!f) fail(std::string("cannot open the script ") + sp);
    parse(f, sp, script);
    fclose(f);
  }
  if (rp) {
    if (!(recf = fopen(rp, "w"))) fail(std::string("cannot write the recording ") + rp);
    fputs("# recorded by zeb-test: events and clock readings by frame\n", recf);
    limit = LONG_MAX;
    atexit(write_frame);
  }
  if (const char *p = getenv("ZEB_FRAMES_LOG")) logf = fopen(p, "w");
  if (const char *p = getenv("ZEB_FRAMES_DUMP")) dumpf = fopen(p, "wb");
  if (const char *p = getenv("ZEB_FRAMES_LIMIT")) limit = atol(p);
  if (const char *p = getenv("ZEB_FRAMES_DRAW_MS")) draw_ms = (Uint32)atol(p);
}

// The next run of clock readings belongs to the current frame.
bool tick_due() { return next_tick < script.clock.size() && script.clock[next_tick].frame == flips; }

// The current frame has taken a recorded reading and has none left: the
// runs are in frame order, each frame's skipped at its flip, and one is
// passed within its frame only once all its readings are taken.
bool fed() { return !tick_due() && next_tick > 0 && script.clock[next_tick - 1].frame == flips; }

// The next event of the script is one of the frames presented so far.
bool ev_due() { return next_ev < script.events.size() && script.events[next_ev].frame <= flips; }

// Once per run: the game did not read the clock as the recording did.
void diverged(const char *how) {
  if (!warned) fprintf(stderr, "zeb-test: frame %ld read the clock %s than the recording\n", flips + 1, how);
  warned = true;
}

#ifndef __EMSCRIPTEN__
// Adds an event the real queue gave to the recording.
void note(const SDL_Event &e) {
  std::string l = std::to_string(flips);
  switch (e.type) {
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    const char *n = keyname(e.key.keysym.sym);
    l += e.type == SDL_KEYDOWN ? " down " : " up ";
    l += n ? n : std::to_string(e.key.keysym.sym);
    if (e.key.keysym.mod & KMOD_CTRL) l += " ctrl";
    break;
  }
  case SDL_JOYBUTTONDOWN:
  case SDL_JOYBUTTONUP:
    if (e.jbutton.which) return;
    l += e.type == SDL_JOYBUTTONDOWN ? " jdown " : " jup ";
    l += std::to_string(e.jbutton.button);
    break;
  case SDL_JOYHATMOTION: {
    if (e.jhat.which || e.jhat.hat) return;
    const char *n = hatname(e.jhat.value);
    l += " jhat ";
    l += n ? n : std::to_string(e.jhat.value);
    break;
  }
  case SDL_JOYAXISMOTION:
    if (e.jaxis.which || e.jaxis.axis > 1) return;
    l += " jaxis " + std::to_string(e.jaxis.axis) + " " + std::to_string(e.jaxis.value);
    break;
  case SDL_QUIT: l += " quit"; break;
  default: return;  // zeb reads nothing else (of joystick 0: its buttons, first hat and first two axes)
  }
  rec_events += l + "\n";
}
#endif

// Writes one frame to the log and, when it is a whole screen, the dump (formats.h).
void record(SDL_Surface *s) {
  if (logf) {
    fputs(log_line(flips, zeb_test_hash(s)).c_str(), logf);
    fflush(logf);
  }
  if (!dumpf || s->w != FRAME_W || s->h != FRAME_H) return;
  static Frame f(FRAME_PIXELS);
  static std::vector<uint16_t> pairs;
  for (int y = 0; y < FRAME_H; y++)
    memcpy(&f[(size_t)y * FRAME_W], (const uint8_t *)s->pixels + y * s->pitch, FRAME_W * 2);
  pairs.clear();
  dump_runs(f, pairs);
  fwrite(pairs.data(), sizeof pairs[0], pairs.size(), dumpf);
  fflush(dumpf);
}

// The script's next event of the frames presented so far into e (a null e
// only asks whether one is due); its signals raised on the way.
bool scripted(SDL_Event *e) {
  for (; ev_due() && script.events[next_ev].sig; next_ev++) raise(script.events[next_ev].sig);
  if (!ev_due()) return false;
  if (e) *e = script.events[next_ev].e;
  next_ev++;
  return true;
}

// A frame presented: the limit, the recording's frame written, the frame
// logged and dumped.
void presented(SDL_Surface *f) {
  if (flips >= limit) {
    fprintf(stderr, "zeb-test: more than %ld frames\n", limit);
    exit(ZEB_TEST_STATUS_LIMIT);
  }
  if (recf) write_frame();
  if (tick_due()) {
    diverged("less often");
    while (tick_due()) next_tick++;
    taken = 0;
  }
  flips++;
  if (f && f->format->BytesPerPixel == 2 && f->w * f->h <= (int)FRAME_PIXELS) record(f);
}

}  // namespace

// A script or recording that cannot be used; status 4.
[[noreturn]] void fail(const std::string &what) {
  fprintf(stderr, "zeb-test: %s\n", what.c_str());
  exit(ZEB_TEST_STATUS_SCRIPT);
}

// Frames presented so far.
long zeb_test_frames(void) { return flips; }

// The log's hash of a surface.
unsigned long long zeb_test_hash(const SDL_Surface *s) {
  if (!s) return 0;
  uint64_t h = 14695981039346656037ull;
  for (int y = 0; y < s->h; y++) {
    const uint16_t *row = (const uint16_t *)((const uint8_t *)s->pixels + y * s->pitch);
    for (int x = 0; x < s->w; x++) {
      h = (h ^ (row[x] & 255)) * 1099511628211ull;
      h = (h ^ (row[x] >> 8)) * 1099511628211ull;
    }
  }
  return h;
}

// The recorded reading of this frame while there is one, else the virtual
// clock, which goes on from the last reading.
Uint32 __wrap_SDL_GetTicks(void) {
  setup();
  if (recf) {
    Uint32 t = __real_SDL_GetTicks();
    if (run_len && t != run_ms) end_run();
    run_ms = t;
    run_len++;
    return t;
  }
  if (tick_due()) {
    const Tick &t = script.clock[next_tick];
    if (++taken == t.count) {
      next_tick++;
      taken = 0;
    }
    clock_ms = t.ms + 1;
    return t.ms;
  }
  if (fed()) diverged("more often");
  return clock_ms++;
}

// A recording's sleep is real; a replay's takes no time, the virtual clock
// moving on by it (a recorded reading, when one is due, still comes first).
void __wrap_SDL_Delay(Uint32 ms) {
  setup();
  if (recf) return __real_SDL_Delay(ms);
  clock_ms += ms;
}

#ifdef __EMSCRIPTEN__
// The script's events; the page's keys and gamepads are the player's.
bool __wrap_zeb_pageevent(SDL_Event *e) {
  setup();
  return scripted(e);
}

// Ends a frame, then shows it on the page.
void __wrap_zeb_pageshow(void) {
  setup();
  presented(ZEBscreen);
  __real_zeb_pageshow();
}

// A replay's waits take no time, and the browser never gets the thread.
void __wrap_zeb_yield(int) {}
#else
// The real queue, recorded, or the script's events of the frames presented so far.
int __wrap_SDL_PollEvent(SDL_Event *e) {
  setup();
  if (!recf) return scripted(e);
  int got = __real_SDL_PollEvent(e);
  if (got && e) note(*e);
  return got;
}

// Ends a frame, then flips. At a window scale above 1 zeb flips the
// enlarged window; the frame itself is ZEBscreen, so the log is the same at
// every scale.
int __wrap_SDL_Flip(SDL_Surface *s) {
  setup();
  presented(ZEBscreen ? ZEBscreen : s);
  return __real_SDL_Flip(s);
}
#endif

// The frame's drawing time passes on the virtual clock, then zeb presents.
void __wrap_zeb_screenswap(void) {
  setup();
  if (!recf) clock_ms += draw_ms;
  __real_zeb_screenswap();
}
