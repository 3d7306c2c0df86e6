// kitbench: how long a replay of 1,000 frames of the demo takes under the
// frames kit, on one core. The demo linked with zeb-test (replay_demo) runs
// through the title, the pad test and the seven galleries into the closing
// scroll and is closed after frame 1,000, its frame log written as in a
// test; a run closed after frame 1 gives the cost of starting and stopping,
// so the difference is what the frames themselves cost.
//   kitbench [runs]   (default 7; the median of each is reported)
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/launch.h"

namespace {

struct Times {
  double wall;  // seconds
  double cpu;
};

// One run of the demo on the script, pinned to the first core it may use.
Times once(const std::string &script, const std::string &dir) {
  cpu_set_t set;
  sched_getaffinity(0, sizeof set, &set);
  int core = 0;
  while (!CPU_ISSET(core, &set)) core++;
  rusage before;
  rusage after;
  Launch l = {.argv = {REPLAY_DEMO},
              .env = {"ZEB_FRAMES_SCRIPT=" + script, "ZEB_FRAMES_LOG=" + dir + "/frames.log"},
              .dir = ZEB_DATA,
              .before = [core] {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(core, &one);
                sched_setaffinity(0, sizeof one, &one);
              }};
  getrusage(RUSAGE_CHILDREN, &before);
  auto t0 = std::chrono::steady_clock::now();
  Ended e = launch(l, 600000);
  auto t1 = std::chrono::steady_clock::now();
  getrusage(RUSAGE_CHILDREN, &after);
  if (e.status != 2) {
    fprintf(stderr, "kitbench: the demo did not end on its quit (%s)\n%s", how(e).c_str(), e.err.c_str());
    exit(1);
  }
  auto secs = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
  double cpu = secs(after.ru_utime) - secs(before.ru_utime) + secs(after.ru_stime) - secs(before.ru_stime);
  return {std::chrono::duration<double>(t1 - t0).count(), cpu};
}

// The median wall time and the median CPU time of the runs.
Times median(std::vector<Times> v) {
  std::sort(v.begin(), v.end(), [](const Times &a, const Times &b) { return a.wall < b.wall; });
  Times m = v[v.size() / 2];
  std::sort(v.begin(), v.end(), [](const Times &a, const Times &b) { return a.cpu < b.cpu; });
  m.cpu = v[v.size() / 2].cpu;
  return m;
}

}  // namespace

// Writes both scripts, runs each in turn and prints the medians as a table.
int main(int argc, char **argv) {
  int runs = argc > 1 ? atoi(argv[1]) : 7;
  if (runs < 1) runs = 1;
  char tmpl[] = "/tmp/kitbench_XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  std::string dir = tmpl;
  std::string whole = dir + "/whole.script";
  std::string start = dir + "/start.script";
  {
    std::ofstream w(whole);
    for (int n = 260; n <= 330; n += 10) w << n << " press return\n";  // pad test and galleries
    w << "1000 quit\n";
    std::ofstream(start) << "1 quit\n";
  }
  std::vector<Times> a;  // the whole replays
  std::vector<Times> b;  // the one-frame runs
  for (int i = 0; i < runs; i++) {
    a.push_back(once(whole, dir));
    b.push_back(once(start, dir));
  }
  std::ifstream log(dir + "/frames.log");
  Times w = median(a);
  Times s = median(b);
  printf("| replay of the demo, one core | wall (s) | CPU (s) |\n|---|---|---|\n");
  printf("| 1,000 frames | %.3f | %.3f |\n", w.wall, w.cpu);
  printf("| 1 frame (start and stop) | %.3f | %.3f |\n", s.wall, s.cpu);
  printf("| the 999 frames between | %.3f | %.3f |\n", w.wall - s.wall, w.cpu - s.cpu);
  for (const char *f : {"/whole.script", "/start.script", "/frames.log"}) unlink((dir + f).c_str());
  rmdir(tmpl);
  return 0;
}
