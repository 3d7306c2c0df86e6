// A surface over memory of our own, for the tests that look for stray
// writes: guard bytes before and after the rows and in each row's padding,
// which no drawing call may change.
#ifndef SUPPORT_GUARDED_H
#define SUPPORT_GUARDED_H

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

struct Guarded {
  std::vector<uint8_t> mem;  // guards, the rows (each padded to the pitch), guards
  SDL_Surface *s;            // over mem; null if SDL refused it
  int rowbytes;              // the pixels' bytes in each row
  int pitch;                 // bytes from one row to the next
};

// A w x h surface of bpp bytes per pixel (16-bit ones in the screen's
// format) whose rows are pitch bytes apart, its pixels 0.
Guarded guarded(int w, int h, int bpp, int pitch);
// "" while every byte outside the pixels keeps its guard value; otherwise
// how many changed and where the first is.
std::string broken(const Guarded &g);
// Frees the surface; the memory goes with g.
void drop(Guarded &g);

#endif
