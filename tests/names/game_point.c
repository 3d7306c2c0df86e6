/* The game's own ticks counter and point record, defined in a file of its
 * own that does not include zeb.h. */
struct point {
  int x, y;
};

unsigned ticks = 3;
struct point point = {7, 1};

int game_point_x(void) { return ticks == 3 ? point.x : -1; }
