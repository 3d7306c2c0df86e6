// The quit events: a window close and Ctrl+C pressed end the process from
// screenswap with status 2; near misses do not. The event fuzz target holds
// back what quits() matches, so the same table checks that predicate.
#include "quit.h"
#include "support/start.h"
#include "zeb.h"

#include <gtest/gtest.h>

namespace {

struct qcase {
  const char *what;
  Uint8 type;
  SDLKey sym;
  unsigned mod;
  bool quit;
};

const qcase cases[] = {
    {"window close", SDL_QUIT, SDLK_UNKNOWN, 0, true},
    {"left Ctrl+C", SDL_KEYDOWN, SDLK_c, KMOD_LCTRL, true},
    {"right Ctrl+C", SDL_KEYDOWN, SDLK_c, KMOD_RCTRL, true},
    {"Ctrl+Shift+C, caps lock on", SDL_KEYDOWN, SDLK_c, KMOD_LCTRL | KMOD_LSHIFT | KMOD_CAPS, true},
    {"C alone", SDL_KEYDOWN, SDLK_c, 0, false},
    {"Alt+C", SDL_KEYDOWN, SDLK_c, KMOD_LALT, false},
    {"Ctrl+C released", SDL_KEYUP, SDLK_c, KMOD_LCTRL, false},
    {"Ctrl+D", SDL_KEYDOWN, SDLK_d, KMOD_LCTRL, false},
    {"right Ctrl alone", SDL_KEYDOWN, SDLK_RCTRL, KMOD_RCTRL, false},
    {"Return with Ctrl", SDL_KEYDOWN, SDLK_RETURN, KMOD_CTRL, false},
};

SDL_Event event(const qcase &c) {
  SDL_Event e = {};
  e.type = c.type;
  e.key.state = c.type == SDL_KEYUP ? SDL_RELEASED : SDL_PRESSED;
  e.key.keysym.sym = c.sym;
  e.key.keysym.mod = (SDLMod)c.mod;
  return e;
}

void swap(SDL_Event e) {
  ASSERT_EQ(SDL_PushEvent(&e), 0);
  ticks = SDL_GetTicks() + 5;
  screenswap();
}

TEST(Quit, PredicateMatchesTable) {
  for (const qcase &c : cases) EXPECT_EQ(quits(event(c)), c.quit) << c.what;
}

TEST(Quit, QuitEventsEndWithStatus2) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const qcase &c : cases) {
    if (!c.quit) continue;
    EXPECT_EXIT((start_once(), swap(event(c))), testing::ExitedWithCode(2), "") << c.what;
  }
}

TEST(Quit, NearMissesKeepRunning) {
  start_once();
  for (const qcase &c : cases)
    if (!c.quit) swap(event(c));
  // Still here: the right Ctrl press fed its slot and nothing ended the process.
  EXPECT_EQ(joy[18], 1);
}

}  // namespace
