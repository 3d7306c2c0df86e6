// zebcount: each of our operations once over every shape set, for counting
// the instructions they execute under an emulator: the drawing of each set
// sits between two marks of the plugin bench/insns.c, a system call that
// Linux does not have, and the plugin prints the count between them.
// Prints "N op/set" before the set's mark N (tools/armcount joins the two).
#include "shapes.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>

// The plugin's mark; its argument names the count (0: start counting).
static void mark(long n) { syscall(0x7a65, n); }

int main() {
  SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
  if (!s) return 1;
  long n = 0;
  for (int i = 0; i < nops; i++)
    for (int set = 0; set < NSETS; set++) {
      if (!has(ops[i].kind, set)) continue;
      const std::vector<Shape> &v = shapes(ops[i].kind, set);
      printf("%ld %s/%s\n", ++n, ops[i].name, setname[set]);
      fflush(stdout);
      mark(0);
      for (const Shape &p : v) ops[i].ours(s, p);
      mark(n);
    }
  return 0;
}
