// zebcount: each of our operations once over every shape set, for counting
// the instructions they execute under an emulator: the drawing of each set
// sits between two marks of the plugin bench/insns.c, a system call that
// Linux does not have, and the plugin prints the count between them.
// Prints "N op/set SHAPES" before the set's mark N (tools/armcount joins
// the two and divides by the number of shapes). The sprite sets follow,
// each blitted by us ("sprite16/opaque") and by SDL_BlitSurface
// ("sprite16/opaque/sdl"), each side's first blit before its mark, so that
// neither side's count holds SDL's one-time mapping of the surfaces.
#include "shapes.h"
#include "sprites.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// The plugin's mark; its argument names the count (0: start counting).
static void mark(long n) { syscall(0x7a65, n); }

int main() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
  if (!s) return 1;
  long n = 0;
  for (int i = 0; i < ndrawings; i++)
    for (int set = 0; set < NSETS; set++) {
      const Drawing &d = drawings[i];
      if (!has(d.kind, set)) continue;
      const std::vector<Sample> &v = shapes(d.op, d.kind, set);
      printf("%ld %s/%s %zu\n", ++n, OPS[d.op].name, setname[set], v.size());
      fflush(stdout);
      mark(0);
      for (const Sample &p : v) d.ours(s, p);
      mark(n);
    }
  zeb_start();
  for (const SpriteSet &k : spritesets())
    for (int sdl = 0; sdl < 2; sdl++) {
      void (*blit)(SDL_Surface *, const SpriteSet &, const Place &) = sdl ? sprite_sdl : sprite_ours;
      printf("%ld %s%s %zu\n", ++n, k.name, sdl ? "/sdl" : "", k.at.size());
      fflush(stdout);
      blit(s, k, k.at[0]);  // uncounted: SDL maps a blit (run-length encodes a keyed source) on its first
      mark(0);
      for (const Place &p : k.at) blit(s, k, p);
      mark(n);
    }
  return 0;
}
