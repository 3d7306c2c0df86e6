// Start-up for the targets that need the library running: SDL's dummy video
// and audio drivers unless the caller chose others.
#ifndef ZEB_FUZZ_HEADLESS_H
#define ZEB_FUZZ_HEADLESS_H

#include "zeb.h"

#include <cstdlib>

static inline void headless(void) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  zeb_start();
}

#endif
