// Start-up on a desktop without a display: SDL 1.2 would fall back to a
// driver that draws the screen as text into the terminal; the library counts
// that as no display unless the user names the driver.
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

TEST_F(NoDisplay, EndsWithOneAndSaysSo) {
  EXPECT_EXIT(zeb_start(), testing::ExitedWithCode(1),
              "^Couldn't initialize SDL: No available video device\n$");
}

// Named, the terminal driver is the user's choice: start-up goes on (drawing
// nowhere here, as its library is told).
TEST_F(NoDisplay, TheTerminalDriverNamedStarts) {
  setenv("SDL_VIDEODRIVER", "caca", 1);
  setenv("CACA_DRIVER", "null", 1);
  EXPECT_EXIT(
      {
        zeb_start();
        exit(ZEBscreen ? 0 : 5);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
