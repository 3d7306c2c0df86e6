/* What every case checks: the library's drawing, called through the names
 * the case uses, lands on a surface of its own as the library draws it. */
#ifndef NAMES_CHECK_H
#define NAMES_CHECK_H

#include <SDL.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A 16 x 16 surface of 16 bits per pixel, cleared. */
SDL_Surface *names_surface(void);
/* 0 when the surface holds exactly a line from (1, 1) to (8, 8), a plot at
 * (12, 3) and nothing else, all in colour c; else says what differs on
 * stderr and gives 1. */
int names_drawn(SDL_Surface *s, int c);

#ifdef __cplusplus
}
#endif

#endif
