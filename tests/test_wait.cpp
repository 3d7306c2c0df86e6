// Events that arrive while screenswap waits for its deadline, not before:
// the clock it reads is a stand-in that moves one millisecond a read and
// pushes each event onto SDL's queue at the read it is due at, so an event
// comes at a given round of the wait. Every event that comes before the
// deadline is reached must be in the pad when the call returns, a quit
// request must end the process before the present.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/child.h"
#include "support/events.h"
#include "support/start.h"
#include "support/suite.h"
#include "zeb.h"

// The stand-in clock: while armed, the n-th read since arming returns
// base + n and first pushes the events due at read n; else SDL's own.
namespace {
struct Due {
  int read;
  SDL_Event event;
};
bool armed;
Uint32 base;
int reads;
std::vector<Due> due;
int presents;
}  // namespace

extern "C" Uint32 SDL_GetTicks(void) {
  typedef Uint32 (*ticks_fn)(void);
  static ticks_fn real = (ticks_fn)dlsym(RTLD_NEXT, "SDL_GetTicks");
  if (!armed) return real();
  ++reads;
  for (Due &d : due)
    if (d.read == reads) SDL_PushEvent(&d.event);
  return base + reads;
}

// Counts the presents; the call still reaches SDL.
extern "C" int SDL_Flip(SDL_Surface *s) {
  typedef int (*flip_fn)(SDL_Surface *);
  static flip_fn real = (flip_fn)dlsym(RTLD_NEXT, "SDL_Flip");
  presents++;
  return real(s);
}

namespace {

// One screenswap whose deadline is `rounds` reads of the clock away (the
// reads before it find the deadline ahead), with the events due as given;
// the pad slots held after it, and how many events it left queued.
std::string frame(int rounds, const std::vector<Due> &events, int *left) {
  start_once();
  memset(joy, 0, sizeof joy);
  SDL_Event all[64];
  SDL_PeepEvents(all, 64, SDL_GETEVENT, SDL_ALLEVENTS);
  due = events;
  base = 1000;
  reads = 0;
  ticks = base + rounds;
  armed = true;
  screenswap();
  armed = false;
  *left = SDL_PeepEvents(all, 64, SDL_PEEKEVENT, SDL_ALLEVENTS);
  SDL_PeepEvents(all, 64, SDL_GETEVENT, SDL_ALLEVENTS);
  std::string held;
  for (int i = 0; i < 20; i++)
    if (joy[i]) held += " " + std::to_string(i);
  return held;
}

// Events arriving at the first round of the wait, at its last, in rounds
// after one another, keys and joystick buttons alike: the pad after the
// call holds what they say, and nothing is left queued.
TEST(SUITE(FrameWait), EventsArrivingDuringTheWaitAreSeen) {
  const struct {
    const char *what;
    int rounds;
    std::vector<Due> events;
    const char *held;
  } cases[] = {
      {"up at the first round", 5, {{1, key_event(true, SDLK_UP)}}, " 0"},
      {"up at the last round", 5, {{4, key_event(true, SDLK_UP)}}, " 0"},
      {"return at the tenth of twenty", 20, {{10, key_event(true, SDLK_RETURN)}}, " 8"},
      {"button 9 at the second round", 5, {{2, button_event(true, 9)}}, " 9"},
      {"left then down a round apart", 6, {{2, key_event(true, SDLK_LEFT)}, {3, key_event(true, SDLK_DOWN)}}, " 2 3 4"},
      {"space pressed, released two rounds on", 6, {{1, key_event(true, SDLK_SPACE)}, {3, key_event(false, SDLK_SPACE)}}, ""},
      {"button 3 held, released at the last round", 4,
       {{1, button_event(true, 3)}, {2, button_event(true, 12)}, {3, button_event(false, 3)}}, " 12"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    int before = presents;
    int left = 0;
    EXPECT_EQ(frame(c.rounds, c.events, &left), c.held) << "slots held after the call";
    EXPECT_EQ(left, 0) << "events still queued after the call";
    EXPECT_EQ(presents, before + 1);
  }
}

// A window close or Ctrl+C that arrives during the wait ends the process
// with status 2 before the frame is presented.
void quit_during_wait(const SDL_Event &e) {
  atexit([] {
    if (presents) child_wrong("the frame was presented after the quit");
  });
  presents = 0;
  int left = 0;
  frame(8, {{3, e}}, &left);
  child_wrong("screenswap returned after a quit during its wait");
}

TEST(SUITE(FrameWait), QuitArrivingDuringTheWaitEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SDL_Event close;
  memset(&close, 0, sizeof close);
  close.type = SDL_QUIT;
  SDL_Event ctrlc = key_event(true, SDLK_c);
  ctrlc.key.keysym.mod = KMOD_LCTRL;
  EXPECT_EXIT(quit_during_wait(close), testing::ExitedWithCode(2), "") << "window close";
  EXPECT_EXIT(quit_during_wait(ctrlc), testing::ExitedWithCode(2), "") << "Ctrl+C";
}

}  // namespace
