// A 16-bit surface's pixels as one list, row by row, and pictures built
// from plain rectangles to compare it with.
#ifndef SUPPORT_PIXELS_H
#define SUPPORT_PIXELS_H

#include <SDL.h>

#include <vector>

typedef std::vector<int> Px;

// The pixels of s.
Px pixels(SDL_Surface *s);
// Sets the pixels of s from p.
void setpixels(SDL_Surface *s, const Px &p);
// Columns x0..x1 of rows y0..y1 of a w-wide picture set to c, clipped.
void fill(Px &p, int w, int x0, int x1, int y0, int y1, int c);

#endif
