// SIGINT and SIGTERM from outside, against the start-up test program: who
// handles them after start-up for each disposition a program starts with,
// and a stress run of signals at random moments into looping programs of
// both targets, each end awaited with a deadline: none may hang, every one
// must end with status 2.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Proc {
  pid_t pid = -1;
  int out = -1;  // the read end of its stdout
};

// Starts prog with argv[1] = how on SDL's dummy drivers, its stdout on a
// pipe; ignore: a signal the program starts with ignored, or 0.
Proc spawn(const char *prog, const char *how, int ignore = 0, bool own = false) {
  Proc p;
  int fd[2];
  if (pipe(fd)) return p;
  p.pid = fork();
  if (p.pid == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (own) setenv("ZEB_OWN_HANDLER", "1", 1);
    if (ignore) signal(ignore, SIG_IGN);
    dup2(fd[1], 1);
    close(fd[0]);
    close(fd[1]);
    execl(prog, prog, how, (char *)NULL);
    _exit(127);
  }
  close(fd[1]);
  p.out = fd[0];
  return p;
}

// What the program writes within ms milliseconds, up to the end of its
// stdout or the first n bytes.
std::string output(const Proc &p, size_t n, int ms) {
  std::string s;
  char buf[256];
  struct pollfd pf = {p.out, POLLIN, 0};
  while (s.size() < n && poll(&pf, 1, ms) > 0) {
    ssize_t k = read(p.out, buf, std::min(sizeof buf, n - s.size()));
    if (k <= 0) break;
    s.append(buf, k);
  }
  return s;
}

// Its exit status; -1 - the signal when a signal ended it; -1000 when it
// had not ended after ms milliseconds (it is then killed).
int await(Proc &p, int ms) {
  int st = 0;
  for (int t = 0; t < ms; t++) {
    pid_t r = waitpid(p.pid, &st, WNOHANG);
    if (r == p.pid) {
      close(p.out);
      return WIFEXITED(st) ? WEXITSTATUS(st) : -1 - WTERMSIG(st);
    }
    usleep(1000);
  }
  kill(p.pid, SIGKILL);
  waitpid(p.pid, &st, 0);
  close(p.out);
  return -1000;
}

std::string said(int status) {
  if (status == -1000) return "still running after its deadline";
  if (status < 0) return std::string("killed by ") + strsignal(-1 - status);
  return "status " + std::to_string(status);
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
    Proc p = spawn(CHILD_DESKTOP, "signals", c.ignore, c.own);
    EXPECT_EQ(output(p, 64, 10000), c.want) << c.what;
    EXPECT_EQ(await(p, 10000), 0) << c.what;
  }
}

// An ignored SIGINT changes nothing: the program goes on presenting until a
// SIGTERM ends it with status 2.
TEST(Signals, IgnoredSigintKeepsRunning) {
  Proc p = spawn(CHILD_DESKTOP, "loop", SIGINT);
  ASSERT_EQ(output(p, 6, 10000), "ready\n");
  kill(p.pid, SIGINT);
  usleep(200000);
  EXPECT_EQ(waitpid(p.pid, NULL, WNOHANG), 0) << "the ignored SIGINT ended the program";
  kill(p.pid, SIGTERM);
  EXPECT_EQ(said(await(p, 10000)), said(2));
}

// 120 looping programs, ten at a time, half of each target: each gets
// SIGINT or SIGTERM 0 to 20 ms after it is ready, and has 5 s to end.
TEST(Signals, StressEveryEndIsStatusTwo) {
  std::mt19937 rng(20261223);
  std::map<std::string, int> ends;  // how the runs ended, and how often
  for (int batch = 0; batch < 12; batch++) {
    std::vector<Proc> ps;
    for (int i = 0; i < 10; i++) ps.push_back(spawn(i % 2 ? CHILD_NOMENU : CHILD_DESKTOP, "loop"));
    for (Proc &p : ps) {
      if (output(p, 6, 10000) != "ready\n") continue;
      usleep(rng() % 20000);
      kill(p.pid, rng() % 2 ? SIGINT : SIGTERM);
    }
    for (Proc &p : ps) ends[said(await(p, 5000))]++;
  }
  std::string all;
  for (auto &[how, n] : ends) all += how + ": " + std::to_string(n) + " runs; ";
  EXPECT_EQ(ends[said(2)], 120) << all;
}

}  // namespace
