// The start-up helper: zeb_start() once per process, headless by default.
#include "start.h"

#include <cstdlib>

#include "zeb.h"

void start_once() {
  static bool started;
  if (started) return;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  zeb_start();
  started = true;
}
