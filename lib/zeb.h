/*
 * zeb: a compact graphics library for one 320 x 240 screen at 16 bits per
 * pixel, over SDL 1.2, SDL_image, SDL_ttf and SDL_mixer.
 *
 * Colours are 16-bit pixel values in an int: red / 8 in bits 11-15,
 * green / 8 in bits 6-10 (bit 5 always 0), blue / 8 in bits 0-4; make them
 * with rgb().  Drawing calls take the surface first, then int coordinates,
 * then the colour; they clip every pixel to the surface and report nothing.
 * They draw on surfaces of 2 bytes per pixel only: on a null surface or any
 * other depth they draw nothing (point() reads 0). Every null a function
 * below returns leaves SDL_GetError() telling why.
 *
 * Build switch: define ZEB_HANDHELD to 1 for the handheld target (its pad
 * is joystick 0, no music, the menu program takes over the process at exit).
 */
#ifndef ZEB_H
#define ZEB_H

#include <SDL.h>
#include <SDL_mixer.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- globals that callers read (never write them) ---- */

/* The screen surface; null until zeb_start() has set the video mode. Owned by
 * SDL (by the library when the desktop window is scaled). */
extern SDL_Surface *ZEBscreen;
/* Frame deadline: SDL_GetTicks() after the last present, plus 2. */
extern Uint32 ticks;
/* Pad state: slot n is 1 while held, else 0. 0 up, 1 up-left, 2 left,
 * 3 down-left, 4 down, 5 down-right, 6 right, 7 up-right, 8 start, 9..18
 * the other buttons; slot 19 is always 0.  Desktop keys: arrows, Return (8),
 * Space (9), left/right Shift (10/11), A S D F (12-15), Page Up/Down (16/17),
 * right Ctrl (18).  Joystick 0 button n (0..18) feeds slot n. */
extern int joy[20];
/* Names of the pad slots: joy[ZEB_START] is start. The desktop key and the
 * handheld's button for each are in docs/API.md. */
enum zeb_pad {
  ZEB_UP, ZEB_UPLEFT, ZEB_LEFT, ZEB_DOWNLEFT, ZEB_DOWN, ZEB_DOWNRIGHT, ZEB_RIGHT, ZEB_UPRIGHT,
  ZEB_START,   /* 8, Return */
  ZEB_SELECT,  /* 9, Space */
  ZEB_L,       /* 10, left Shift */
  ZEB_R,       /* 11, right Shift */
  ZEB_A,       /* 12, A */
  ZEB_B,       /* 13, S */
  ZEB_X,       /* 14, D */
  ZEB_Y,       /* 15, F */
  ZEB_VOLUP,   /* 16, Page Up */
  ZEB_VOLDOWN, /* 17, Page Down */
  ZEB_CLICK    /* 18, right Ctrl */
};
/* The one music track, set by music_load(); owned by the library. */
extern Mix_Music *music;
/* The library's own copy of the font path, set by setfont(). */
extern char *_fontPath;

/* ---- start-up, shutdown, frames ---- */

/* Takes SIGINT and SIGTERM where their disposition is the default, starts
 * SDL, audio, fonts, the 320x240x16 mode and joystick 0; returns the screen
 * (never null: exits 1 if SDL cannot start, 2 if the mode fails). On the
 * desktop ZEB_SCALE=n (1-16) shows it in a window n times larger. */
SDL_Surface *zeb_start(void);
/* Exit handler installed by zeb_start(): SDL_Quit(); on the handheld it then
 * flushes every stdio stream and replaces the process with the menu program.
 * Callers need not call it. */
void zeb_terminate(void);
/* Drains queued input into joy once, and on until the 2 ms frame deadline
 * if it is still ahead, then flips the screen (enlarged into the window
 * first when scaled). A window close, Ctrl+C, or a SIGINT or SIGTERM that
 * zeb_start() took ends the process with status 2 (no flip). Does nothing
 * before zeb_start(). */
void screenswap(void);

/* ---- colours, fills, surfaces ---- */

/* Packs a colour; no masking or clamping (256 spills into the next field). */
int rgb(int r, int g, int b);
/* Fills the whole surface with colour (nothing for a null surface). */
void cls(SDL_Surface *s, int colour);
/* Fills w x h pixels from (x, y), clipped as SDL_FillRect clips; the
 * arguments keep their low 16 bits (x, y signed; w, h unsigned). Nothing for
 * a null surface. */
void bar(SDL_Surface *s, int x, int y, int w, int h, int colour);
/* New w x h surface at the screen's depth, black keyed out if keyed; the
 * caller owns it. Null for a negative w or h, on failure or before
 * zeb_start(). */
SDL_Surface *surface_create(int w, int h, int keyed);
/* Loads and converts an image to the screen's format, black keyed out if
 * keyed; the caller owns it. Null for a null path, if it does not open or
 * decode (a truncated PNG included), for any GIF, XPM or XCF file, for an
 * image wider or taller than 16383 pixels, of more than 307200 (four
 * screens), larger than its data holds, or a JPEG of more than 32 scans,
 * all refused before decoding (see docs/API.md), or before zeb_start(). */
SDL_Surface *surface_load(const char *path, int keyed);
/* Frees a surface made by this library; null is ignored. */
void surface_destroy(SDL_Surface *s);
/* Blits all of src with its top left at (x, y) of dst, clipped; nothing if
 * either is null. */
void paste(SDL_Surface *dst, int x, int y, SDL_Surface *src);
/* Blits the w x h rectangle at (sx, sy) of src to (x, y) of dst, clipped;
 * nothing if either is null. */
void blt(SDL_Surface *dst, int x, int y, SDL_Surface *src, int sx, int sy, int w, int h);

/* ---- utilities ---- */

/* -1 when path opens for reading, else 0 (0 for a null path). */
int fileExists(const char *path);
/* A malloc'd copy of str that the caller frees; null for a null str or when
 * memory runs out. */
char *let(const char *str);
/* Keeps a copy of path as the font for text(); frees the previous copy. A
 * null path changes nothing: the font set before stays. */
void setfont(const char *path);
/* Renders str at point size in colour as a new 8-bit label surface (caller
 * owns it); null for a null str, with no font set, a font that does not open
 * or whose tables lie past its end, a label or a glyph past the image limits
 * of surface_load (16383 pixels a side, 307200 in all), or on failure. */
SDL_Surface *text(const char *str, int size, int colour);

/* ---- sound ---- */

/* Loads a sound effect (caller owns it); null for a null path, if it does not
 * open or decode, or if a WAV, AIFF, Ogg Vorbis or FLAC header declares other
 * than 1 or 2 channels or a rate outside 2756..705600 Hz (SDL 1.2 cannot
 * convert it), more data than the file holds, an effect of more than 4 MB
 * (2^22 bytes, decoded or in the mixer's 44100 Hz stereo 8-bit format), or is
 * malformed in a way the mixer's readers crash on, and for any VOC file (see
 * docs/API.md). */
Mix_Chunk *sound_load(const char *path);
/* Sets the channel's volume (0-128) and plays the effect there (-1: first
 * free channel) loops + 1 times (-1: until halted). A channel below -1 does
 * nothing. */
void sound_play(Mix_Chunk *effect, int channel, int volume, int loops);
/* Frees an effect; null is ignored. */
void sound_destroy(Mix_Chunk *effect);
/* Loads the music track into music (null for a null path, if it does not
 * open or decode, or declares a format or data as sound_load refuses; a
 * track's length has no limit); does not stop or free the previous track. */
void music_load(const char *path);
/* Sets the music volume, then mode 0 halts, 1 plays once, -1 loops; any
 * other mode only sets the volume. */
void music_play(int volume, int mode);

/* ---- pixels, runs, lines, boxes ---- */

/* Sets pixel (x, y) to the colour's low 16 bits when it lies on the surface. */
void plot(SDL_Surface *s, int x, int y, int colour);
/* The pixel at (x, y), 0..65535; 0 outside the surface. */
int point(SDL_Surface *s, int x, int y);
/* Sets (x + k, y) for k = 0 .. length - 1, clipped. */
void hline(SDL_Surface *s, int x, int y, int length, int colour);
/* Sets (x, y + k) for k = 0 .. length - 1, clipped. */
void vline(SDL_Surface *s, int x, int y, int length, int colour);
/* Sets one pixel per column (or per row, for steep lines) from (x1, y1) to
 * (x2, y2), both included, clipped; exact halves round up. */
void line(SDL_Surface *s, int x1, int y1, int x2, int y2, int colour);
/* Outline of the rectangle from (x, y) to (x + w, y + h), both corners
 * included, clipped. */
void box(SDL_Surface *s, int x, int y, int w, int h, int colour);

/* ---- circles and ellipses (extreme pixels at radius - 1 from the centre) ---- */

/* Circle outline, 2r - 1 pixels across; the radius counts modulo 65536. */
void circle(SDL_Surface *s, int cx, int cy, int r, int colour);
/* Filled circle covering the rows of circle()'s outline, clipped. */
void fillcircle(SDL_Surface *s, int cx, int cy, int r, int colour);
/* Ellipse outline, 2a - 1 across and 2b - 1 high, clipped; radii beyond
 * 65536 in magnitude draw nothing. */
void ellipse(SDL_Surface *s, int cx, int cy, int a, int b, int colour);
/* Filled ellipse covering the rows of ellipse()'s outline, clipped. */
void fillellipse(SDL_Surface *s, int cx, int cy, int a, int b, int colour);

#ifdef __cplusplus
}
#endif

#endif
