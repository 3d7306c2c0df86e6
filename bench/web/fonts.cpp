// A web game's labels, for the sizes of what it ships: the same title
// screen drawn in the built-in font (fonts_builtin, no data package) or in
// DejaVu Sans (fonts_file, ZEB_FONT_FILE: the font its data package holds).
// bench.mjs compares their wasm and data; each ends after one frame.
#include "zeb.h"

int main() {
  SDL_Surface *screen = zeb_start();
#ifdef ZEB_FONT_FILE
  zeb_setfont("DejaVuSans.ttf");
#else
  zeb_setfont_builtin();
#endif
  SDL_Surface *title = zeb_text("SNAKE", 40, zeb_rgb(255, 255, 0));
  SDL_Surface *press = zeb_text("press start", 10, zeb_rgb(255, 255, 255));
  zeb_cls(screen, zeb_rgb(0, 0, 96));
  zeb_paste(screen, 100, 80, title);
  zeb_paste(screen, 127, 160, press);
  zeb_screenswap();
  zeb_surface_destroy(title);
  zeb_surface_destroy(press);
  return 0;
}
