// zebpace: what an idle game costs and how evenly its frames come, with and
// without a frame rate. The game clears the screen and presents, nothing
// else, for a few seconds of wall time per mode; each mode reports its
// frames a second, its CPU time as a share of one core (getrusage over the
// steady clock) and the share of frame intervals (between returns of
// screenswap) within 1 ms of the period. The video driver is whatever the
// environment gives: Xvfb's X server for a real window, dummy for none.
// Usage: zebpace [--seconds S] [--md]
#include "zeb.h"

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The monotonic clock in seconds, as the other benchmarks read it.
static double now(void) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// This process's CPU time so far, user and system, in seconds.
static double cpu(void) {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return (double)(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (double)(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the idle game at fps (0: the busy wait) for the given seconds and
// prints one row.
static void mode(int fps, double seconds, bool md) {
  zeb_fps(fps);
  screenswap();
  std::vector<double> gaps;
  double c0 = cpu();
  double t0 = now();
  double last = t0;
  while (last - t0 < seconds) {
    cls(ZEBscreen, 0);
    screenswap();
    double t = now();
    gaps.push_back(t - last);
    last = t;
  }
  double wall = last - t0;
  double share = (cpu() - c0) / wall;
  double period = fps ? 1.0 / fps : 0;
  size_t even = 0;
  for (double g : gaps)
    if (fps && std::fabs(g - period) <= 0.001) even++;
  char rate[32];
  snprintf(rate, sizeof rate, fps ? "zeb_fps(%d)" : "busy wait", fps);
  double within = fps ? 100.0 * (double)even / (double)gaps.size() : NAN;
  if (md)
    printf("| %s | %.1f | %.1f%% | %s |\n", rate, (double)gaps.size() / wall, 100 * share,
           fps ? (std::to_string(within).substr(0, 5) + "%").c_str() : "-");
  else
    printf("%-14s %8.1f frames/s %6.1f%% of a core %8.2f%% within 1 ms\n", rate, (double)gaps.size() / wall,
           100 * share, within);
}

int main(int argc, char **argv) {
  double seconds = 5;
  bool md = false;
  for (int i = 1; i < argc; i++) {
    if (!strcmp(argv[i], "--seconds") && i + 1 < argc)
      seconds = atof(argv[++i]);
    else if (!strcmp(argv[i], "--md"))
      md = true;
    else {
      fprintf(stderr, "usage: zebpace [--seconds S] [--md]\n");
      return 2;
    }
  }
  zeb_start();
  if (md) {
    printf("| frame rate | frames a second | CPU, share of one core | intervals within 1 ms of the period |\n");
    printf("|---|---:|---:|---:|\n");
  }
  for (int fps : {0, 60, 30}) mode(fps, seconds, md);
  return 0;
}
