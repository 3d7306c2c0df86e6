/* A game's file that includes zeb.h and draws through the short names,
 * linked with files of its own that define line, ticks and point (game_*.c,
 * which do not include zeb.h): the calls here still reach the library. */
#include "zeb.h"

#include <stdio.h>

#include "check.h"

/* From the game's other files. */
#ifdef __cplusplus
extern "C" {
#endif
int game_line_calls(void);
int game_point_x(void);
#ifdef __cplusplus
}
#endif

int main(void) {
  SDL_Surface *s = names_surface();
  if (!s) return 1;
  int c = rgb(255, 0, 0);
  line(s, 1, 1, 8, 8, c);
  plot(s, 12, 3, c);
  if (names_drawn(s, c)) return 1;
  if (point(s, 12, 3) != c || ticks != 0 || joy[ZEB_START] != 0) {
    fprintf(stderr, "point, ticks or joy do not read the library's\n");
    return 1;
  }
  if (game_line_calls() != 1 || game_point_x() != 7) {
    fprintf(stderr, "the game's own line, ticks or point changed\n");
    return 1;
  }
  SDL_FreeSurface(s);
  puts("ok");
  return 0;
}
