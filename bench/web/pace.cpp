// The web's frame pacing: 300 frames at the default pace (the 2 ms rule)
// and 300 at zeb_fps(60), each frame's length from zeb_frame_ms, printed as
// one line per pace: frames, the mean, the share within 1 ms of the period,
// the shortest and the longest.
#include <cstdio>
#include <iterator>

#include "zeb.h"

// Frames at the pace set, and the line for them.
static void run(const char *name, double period) {
  static int ms[300];
  screenswap();  // the first frame's length counts the set-up before it
  for (int &m : ms) {
    screenswap();
    m = (int)zeb_frame_ms;
  }
  int lo = ms[0];
  int hi = ms[0];
  long sum = 0;
  int near = 0;
  for (int m : ms) {
    lo = m < lo ? m : lo;
    hi = m > hi ? m : hi;
    sum += m;
    near += m - period <= 1 && period - m <= 1;
  }
  printf("pace %s: %d frames, mean %.2f ms, %d%% within 1 ms of %.1f ms, %d to %d ms\n", name, (int)std::size(ms),
         sum / 300.0, near * 100 / 300, period, lo, hi);
}

int main() {
  zeb_start();
  run("default", 2);
  zeb_fps(60);
  run("60", 1000.0 / 60);
  return 0;
}
