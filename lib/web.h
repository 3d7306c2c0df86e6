// Private to the web target: what its files (web.cpp, websurface.cpp,
// webtext.cpp) give each other and the shared sources.
#ifndef ZEB_WEB_H
#define ZEB_WEB_H

#include <SDL.h>

// ---- surfaces of the library's own (websurface.cpp) ----

// A w x h surface of 1 byte per pixel (a palette of 256 colours, all black)
// or 2 (565), zeroed; null with SDL's error set when memory runs out.
SDL_Surface *newsurface(int w, int h, int bytes);
// Frees a surface of newsurface's.
void freesurface(SDL_Surface *s);
// Keys out pixel value 0 in blits from the surface.
void keyblack(SDL_Surface *s);
// Fills the rectangle, already cut to the surface, with the colour's low
// bits, at any depth.
void fillrect(SDL_Surface *s, int x, int y, int w, int h, Uint32 c);
// Blits as SDL 1.2's SDL_UpperBlit does: src's rectangle sr (null: all of
// it) to d's corner on dst, both clipped, keyed when src is; between the
// library's surfaces of 1 and 2 bytes per pixel, with SDL 1.2's colour maps.
void webblit(SDL_Surface *src, SDL_Rect *sr, SDL_Surface *dst, SDL_Rect *d);
// The image file decoded by the browser and converted to 565 as SDL 1.2
// converts 24-bit colour; null (SDL's error set) if the browser cannot
// decode it.
SDL_Surface *webimage(const char *path);

// ---- labels (webtext.cpp) ----

// A font file at a point size, as SDL_ttf opens it; null with SDL's error.
struct wfont;
wfont *wf_open(const char *path, int size);
void wf_close(wfont *f);
// The size of a UTF-8 label as SDL_ttf gives it; -1 when a glyph fails.
int wf_size(wfont *f, const char *s, int *w, int *h);
// The UTF-8 label as SDL_ttf's solid rendering draws it: 1 byte per pixel,
// 0 the (keyed) background, 1 the text in fg.
SDL_Surface *wf_solid(wfont *f, const char *s, SDL_Color fg);

// ---- the page (web.cpp) ----

// The 320x240 565 screen, shown on the page's canvas; null without a canvas.
SDL_Surface *webscreen(void);
// Shows the screen on the canvas, each 565 pixel widened as SDL 1.2 shows
// it on a 24-bit display (each channel shifted to the top of its byte).
void webshow(void);
// The next input event: a key from the page, or a change of the first
// browser gamepad's buttons 0..18 as joystick 0's; false when none is left.
bool webevent(SDL_Event *e);
// Hands the thread back to the browser for ms milliseconds, or for the
// shortest while it allows (ms = 0), so that it runs its events and paints.
void webyield(int ms);

#endif
