/* Stands in front of screenswap (the program is linked with
 * -Wl,--wrap=zeb_screenswap): every frame takes ZEB_SLOW_MS milliseconds
 * (default 6) more to draw, so each call comes after its deadline. */
#include <stdlib.h>

#include "zeb.h"

void __real_zeb_screenswap(void);
void __wrap_zeb_screenswap(void);

/* Sleeps for the frame's extra drawing time, then presents. */
void __wrap_zeb_screenswap(void) {
  static int ms = -1;
  if (ms < 0) ms = getenv("ZEB_SLOW_MS") ? atoi(getenv("ZEB_SLOW_MS")) : 6;
  SDL_Delay((Uint32)ms);
  __real_zeb_screenswap();
}
