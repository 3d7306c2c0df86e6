// Start-up on a desktop without a display: SDL 1.2 would fall back to a
// driver that draws the screen as text into the terminal, sdl12-compat to
// SDL2's offscreen one; the library counts either as no display unless the
// user names the driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "zeb.h"

namespace {

class NoDisplay : public testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("CACA_DRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

// The message is the last line on stderr (SDL2 under sdl12-compat may say
// why Wayland is not there before it).
TEST_F(NoDisplay, EndsWithOneAndSaysSo) {
  EXPECT_EXIT(zeb_start(), testing::ExitedWithCode(1),
              "Couldn't initialize SDL: No available video device\n$");
}

// Named, the driver SDL falls back to (the classic SDL's terminal driver,
// sdl12-compat's offscreen one) is the user's choice: start-up goes on.
TEST_F(NoDisplay, TheFallbackDriverNamedStarts) {
  setenv("CACA_DRIVER", "null", 1);  // caca draws nowhere
  EXPECT_EXIT(
      {
        char name[32] = "";
        if (SDL_Init(SDL_INIT_VIDEO) == 0) SDL_VideoDriverName(name, sizeof name);
        SDL_Quit();
        if (!*name) exit(6);
        setenv("SDL_VIDEODRIVER", name, 1);
        zeb_start();
        exit(zeb_screen ? 0 : 5);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
