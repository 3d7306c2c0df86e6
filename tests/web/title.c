/* The page of web_title: a game that names itself (zeb_title, once before
 * zeb_start and once after) and asks for buttons of its own in
 * zeb_web_page; it shows joy's slots 0..18 as a row of boxes, red while
 * held, and runs until start is held. */
#include "zeb.h"

int main(void) {
  zeb_title("not this one");
  SDL_Surface *screen = zeb_start();
  zeb_title("Zeb \xE2\x80\x94 \xC3\xBC" "ber & <title>");
  zeb_fps(60);
  while (!joy[ZEB_START]) {
    cls(screen, 0);
    for (int n = 0; n < 19; n++) bar(screen, 8 + 16 * n, 112, 12, 12, joy[n] ? rgb(255, 0, 0) : rgb(255, 255, 255));
    screenswap();
  }
  return 0;
}
