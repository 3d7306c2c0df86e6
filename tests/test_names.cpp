// Names a game may use for things of its own (line, point, ticks): each case
// is a program of its own (tests/names/), built and linked by the build
// itself, and must draw through the library and keep its own things.
#include <gtest/gtest.h>

#include "support/launch.h"

namespace {

TEST(Names, GamesOwnNamesBuildLinkAndDraw) {
  const struct {
    const char *what;
    const char *program;
  } cases[] = {
      {"C: files of the game's own define line(const char *), ticks and point; "
       "a file with zeb.h draws through the short names",
       NAMES_C_OTHER},
      {"C++: the same, the game's own names with C linkage", NAMES_CPP_OTHER},
      {"C: its own point type, ticks and line in the file with zeb.h, "
       "ZEB_NO_SHORT_NAMES",
       NAMES_C_OWN},
      {"C++: struct point in a std::vector, using namespace with a line of its "
       "own, ZEB_NO_SHORT_NAMES",
       NAMES_CPP_OWN},
  };
  for (auto &c : cases) {
    Ended e = launch({{c.program}});
    EXPECT_TRUE(e.status == 0 && e.out == "ok\n") << c.what << ": " << how(e) << "\n" << e.err;
  }
}

}  // namespace
