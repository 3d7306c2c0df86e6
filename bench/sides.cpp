// zebsides: the drawing sets and the sprite sets timed the same way on the
// desktop (zebsides) and on the web (sides_web, a page of its own), for
// bench/web/bench.mjs to set side by side. Every set is drawn by our calls,
// each made directly by a loop of the operation's own, on one 320 x 240
// surface of surface_create's after zeb_start; each round
// times every set once, in order, a set repeated often enough to take 20 ms;
// a set's time is the least of 9 rounds. Prints one line per set,
// "side NAME NS CHECKSUM": nanoseconds per shape or blit, and the FNV-1a
// hash of the surface's pixels after the set drawn once, in order, from
// black (the same on both builds when both did the same work).
#include "shapes.h"
#include "sprites.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

struct Side;
// The time of reps passes over a set, in nanoseconds (below).
typedef double (*Pass)(SDL_Surface *, const Side &, long);

// One set: its name, its shapes or blits, and its timing loop.
struct Side {
  std::string name;
  size_t n;
  const std::vector<Sample> *shapes;
  const SpriteSet *sprites;
  Pass pass;
};

// Nanoseconds now: the steady clock, on the web the page's performance.now()
// (the C library's clocks there move in whole milliseconds).
static double now(void) {
#ifdef __EMSCRIPTEN__
  return emscripten_get_now() * 1e6;
#else
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

// The time of reps passes over drawing set k of operation drawings[i]: a
// loop of its own per operation, which calls the library directly, as a
// game does (the table is constant, so the compiler sees the call). Through
// a pointer, each call cost the web more than the desktop: its
// call_indirect checks the table's bounds and the signature, and asyncify
// instruments a loop that calls through a pointer (the call might sleep),
// testing its state around every call. Without one, no loop here is
// instrumented.
template <int i> [[gnu::noinline]] static double passdrawing(SDL_Surface *s, const Side &k, long reps) {
  const std::vector<Sample> &v = *k.shapes;
  double t = now();
  for (long r = 0; r < reps; r++)
    for (const Sample &p : v) drawings[i].ours(s, p);
  return now() - t;
}

// The same for a sprite set.
[[gnu::noinline]] static double passsprites(SDL_Surface *s, const Side &k, long reps) {
  double t = now();
  for (long r = 0; r < reps; r++)
    for (const Place &p : k.sprites->at) sprite_ours(s, *k.sprites, p);
  return now() - t;
}

// passdrawing<i> for each operation, by its index in drawings.
template <int... i> static constexpr std::array<Pass, ndrawings> passes(std::integer_sequence<int, i...>) {
  return {passdrawing<i>...};
}
static constexpr std::array<Pass, ndrawings> passof = passes(std::make_integer_sequence<int, ndrawings>());

// FNV-1a over the surface's pixels, row by row.
static Uint32 hash(const SDL_Surface *s) {
  Uint32 h = 2166136261u;
  for (int y = 0; y < s->h; y++)
    for (int x = 0; x < 2 * s->w; x++) h = (h ^ ((const Uint8 *)s->pixels)[y * s->pitch + x]) * 16777619u;
  return h;
}

int main() {
  zeb_start();
  SDL_Surface *s = surface_create(320, 240, 0);
  if (!s) return 1;
  std::vector<Side> sides;
  for (int i = 0; i < ndrawings; i++)
    for (int set = 0; set < NSETS; set++) {
      const Drawing &d = drawings[i];
      if (!has(d.kind, set)) continue;
      const std::vector<Sample> &v = shapes(d.op, d.kind, set);
      sides.push_back({std::string(OPS[d.op].name) + "/" + setname[set], v.size(), &v, NULL, passof[i]});
    }
  for (const SpriteSet &k : spritesets()) sides.push_back({k.name, k.at.size(), NULL, &k, passsprites});
  std::vector<Uint32> sums;
  std::vector<long> reps;
  for (const Side &k : sides) {
    cls(s, 0);
    k.pass(s, k, 1);
    sums.push_back(hash(s));
    long n = 1;
    while (k.pass(s, k, n) < 2e7) n *= 2;  // the first passes also warm the code up
    reps.push_back(n);
  }
  std::vector<double> best(sides.size(), 1e300);
  for (int round = 0; round < 9; round++)
    for (size_t i = 0; i < sides.size(); i++) {
      double t = sides[i].pass(s, sides[i], reps[i]) / ((double)reps[i] * sides[i].n);
      if (t < best[i]) best[i] = t;
    }
  for (size_t i = 0; i < sides.size(); i++) printf("side %s %.2f %08x\n", sides[i].name.c_str(), best[i], sums[i]);
  return 0;
}
