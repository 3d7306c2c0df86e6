// The library's own random numbers: one generator, the same sequence on
// every target and compiler, so that a game that seeds it draws the same
// level everywhere (the C library's rand() differs between them: the web's
// is another generator). It is the portable example generator of the C
// standard's rand(): a 32-bit linear congruential step, of which the
// numbers are bits 16 to 30. Unsigned arithmetic wraps modulo 2^32 by
// definition, so no step can overflow. Invariant: state is the last step's
// value, 1 before any zeb_srand (as rand() starts from srand(1)).
#include "internal.h"

static Uint32 state = 1;

void zeb_srand(unsigned seed) { state = (Uint32)seed; }

int zeb_rand(void) {
  state = state * 1103515245u + 12345u;
  return (int)(state / 65536 % 32768);
}
