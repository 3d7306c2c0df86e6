// Brings the library up once per test process, on SDL's dummy drivers
// unless the environment already names others.
#ifndef CORE_ONCE_H
#define CORE_ONCE_H

#include <cstdlib>

#include "zeb.h"

inline void start_once() {
  static bool started;
  if (started) return;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  zeb_start();
  started = true;
}

#endif
