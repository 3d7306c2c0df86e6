// SIGINT and SIGTERM from outside, against the start-up test program: who
// handles them after start-up for each disposition a program starts with,
// and a stress run of signals at random moments into looping programs of
// both targets, each end awaited with a deadline: none may hang, every one
// must end with status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/launch.h"

namespace {

// Starts prog with argv[1] = how (launch.h); ignore: a signal the program
// starts with ignored, or 0; own: the program takes both signals itself.
Proc start(const char *prog, const char *how, int ignore = 0, bool own = false) {
  Launch l = {.argv = {prog, how}};
  if (own) l.env.push_back("ZEB_OWN_HANDLER=1");
  if (ignore) l.before = [ignore] { signal(ignore, SIG_IGN); };
  return spawn(l);
}

// Start-up takes either signal where the program left it at the default,
// so SDL installs no handler of its own; an ignored signal stays ignored and
// a game's own handler stays in place.
TEST(Signals, StartUpTakesOnlyDefaultDispositions) {
  const struct {
    const char *what;
    int ignore;
    bool own;
    const char *want;  // SIGINT's handler, then SIGTERM's
  } cases[] = {
      {"both at the default", 0, false, "library\nlibrary\n"},
      {"SIGINT ignored", SIGINT, false, "ignored\nlibrary\n"},
      {"SIGTERM ignored", SIGTERM, false, "library\nignored\n"},
      {"the game's own handlers", 0, true, "game\ngame\n"},
  };
  for (auto &c : cases) {
    Proc p = start(CHILD_DESKTOP, "signals", c.ignore, c.own);
    EXPECT_EQ(take_out(p, 64, 10000), c.want) << c.what;
    EXPECT_EQ(how(await(p, 10000)), "status 0") << c.what;
  }
}

// An ignored SIGINT changes nothing: the program goes on presenting until a
// SIGTERM ends it with status 2.
TEST(Signals, IgnoredSigintKeepsRunning) {
  Proc p = start(CHILD_DESKTOP, "loop", SIGINT);
  ASSERT_EQ(take_out(p, 6, 10000), "ready\n");
  kill(p.pid, SIGINT);
  usleep(200000);
  EXPECT_EQ(waitpid(p.pid, NULL, WNOHANG), 0) << "the ignored SIGINT ended the program";
  kill(p.pid, SIGTERM);
  EXPECT_EQ(how(await(p, 10000)), "status 2");
}

// 120 looping programs, ten at a time, half of each target: each gets
// SIGINT or SIGTERM 0 to 20 ms after it is ready, and has 5 s to end.
TEST(Signals, StressEveryEndIsStatusTwo) {
  std::mt19937 rng(20261223);
  std::map<std::string, int> ends;  // how the runs ended, and how often
  for (int batch = 0; batch < 12; batch++) {
    std::vector<Proc> ps;
    for (int i = 0; i < 10; i++) ps.push_back(start(i % 2 ? CHILD_NOMENU : CHILD_DESKTOP, "loop"));
    for (Proc &p : ps) {
      if (take_out(p, 6, 10000) != "ready\n") continue;
      usleep(rng() % 20000);
      kill(p.pid, rng() % 2 ? SIGINT : SIGTERM);
    }
    for (Proc &p : ps) ends[how(await(p, 5000))]++;
  }
  std::string all;
  for (auto &[words, n] : ends) all += words + ": " + std::to_string(n) + " runs; ";
  EXPECT_EQ(ends["status 2"], 120) << all;
}

}  // namespace
