/* The game's own line, a function of another kind under the same name;
 * its file does not include zeb.h. Called once, from here. */
#include <stdio.h>

static int calls;

void line(const char *what) {
  calls++;
  if (what[0] != 'x') fprintf(stderr, "line called with %s\n", what);
}

int game_line_calls(void) {
  line("x");
  return calls;
}
