/*
 * zeb: a compact graphics library for one 320 x 240 screen at 16 bits per
 * pixel, over SDL 1.2, SDL_image, SDL_ttf and SDL_mixer.
 *
 * Colours are 16-bit pixel values in an int: red / 8 in bits 11-15,
 * green / 8 in bits 6-10 (bit 5 always 0), blue / 8 in bits 0-4; make them
 * with zeb_rgb().  Drawing calls take the surface first, then int coordinates,
 * then the colour; they clip every pixel to the surface and report nothing.
 * They draw on surfaces of 2 bytes per pixel only: on a null surface or any
 * other depth they draw nothing (zeb_point() reads 0). Every null a function
 * below returns leaves SDL_GetError() telling why.
 *
 * Names: every function and global is declared with its zeb_ name, which
 * the library defines and uses itself; the names it had before the prefix
 * (line, joy, screenswap, ...) follow at the end as other names of the same
 * symbols, unless ZEB_NO_SHORT_NAMES is defined before including this file.
 *
 * Build switch: define ZEB_HANDHELD to 1 for the handheld target; what it
 * changes is in docs/API.md ("The two targets"). The web target's build
 * (emscripten) defines ZEB_WEB to 1 (docs/API.md, "The web").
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
extern SDL_Surface *zeb_screen;
/* Frame deadline: SDL_GetTicks() after the last present, plus 2; at a frame
 * rate (zeb_fps) the next frame's due time. */
extern Uint32 zeb_ticks;
/* Frames presented so far, and the milliseconds between the last two
 * presents (the first: since zeb_start()), for games that move by time. */
extern Uint32 zeb_frames;
extern Uint32 zeb_frame_ms;
/* The number of pad slots. */
#define ZEB_SLOTS 20
/* Pad state: slot n is 1 while held, else 0; slot 19 is fed by no key or
 * button and always 0. The desktop keys feed the slots as the pad table of
 * docs/API.md shows; a joystick button feeds the slot zeb_joymap() gives it
 * (by default button n, 0..18, feeds slot n; on the web a gamepad of the
 * browser's standard layout feeds them by meaning); joystick 0's first hat
 * and its first two axes, past half way, feed the directions, a diagonal
 * as the two arrow keys do. */
extern int zeb_joy[ZEB_SLOTS];
/* Slot n is 1 when it went down (zeb_pressed) or up (zeb_released) in the
 * events the last zeb_screenswap() drained, else 0; a press and release in one
 * call set both, while zeb_joy reads 0. Slot 19 is always 0. */
extern int zeb_pressed[ZEB_SLOTS];
extern int zeb_released[ZEB_SLOTS];
/* Names of the pad slots: zeb_joy[ZEB_START] is start. 0-7 are the directions
 * counter-clockwise from up, 8 start, 9-18 the other buttons. */
enum zeb_pad {
  ZEB_UP, ZEB_UPLEFT, ZEB_LEFT, ZEB_DOWNLEFT, ZEB_DOWN, ZEB_DOWNRIGHT, ZEB_RIGHT, ZEB_UPRIGHT,
  ZEB_START, ZEB_SELECT, ZEB_L, ZEB_R, ZEB_A, ZEB_B, ZEB_X, ZEB_Y, ZEB_VOLUP, ZEB_VOLDOWN, ZEB_CLICK
};
/* The one music track, set by zeb_music_load(); owned by the library. */
extern Mix_Music *zeb_music;
/* The library's own copy of the font path, set by zeb_setfont(); null before
 * it and after zeb_setfont_builtin(). */
extern char *zeb_fontpath;

/* ---- start-up, shutdown, frames ---- */

/* Takes SIGINT and SIGTERM where their disposition is the default, starts
 * SDL, audio, fonts, the 320x240x16 mode and joystick 0; returns the screen
 * (never null: exits 1 if SDL cannot start, or on the desktop finds only a
 * terminal video driver that SDL_VIDEODRIVER did not name; 2 if the mode
 * fails). On the desktop ZEB_SCALE=n (1-16) shows it in a window n times
 * larger. */
SDL_Surface *zeb_start(void);
/* Exit handler installed by zeb_start(): closes the fonts zeb_text() keeps, halts
 * the music and frees its tracks, SDL_Quit(); on the handheld it then
 * flushes every stdio stream and replaces the process with the menu program.
 * Callers need not call it. */
void zeb_terminate(void);
/* Clears zeb_pressed and zeb_released, drains queued input into joy once,
 * and on until the frame deadline if it is still ahead (2 ms after the last
 * present, or zeb_fps()'s), then flips the screen (enlarged into the window
 * first when scaled) and counts the frame in zeb_frames and zeb_frame_ms. A
 * window close, Ctrl+C, or a SIGINT or SIGTERM that zeb_start() took ends
 * the process with status 2 (no flip). Does nothing
 * before zeb_start(). */
void zeb_screenswap(void);
/* From now on zeb_screenswap() presents fps frames a second on average (1-1000;
 * deadlines one period apart, none skipped forward, a late frame followed by
 * whole periods), sleeping through most of each wait and draining the queue
 * at every wake-up. 0 or below returns to the 2 ms busy wait. May be called
 * before zeb_start(). */
void zeb_fps(int fps);
/* From its next press on, joystick button 0..31 feeds that slot (0..18) or
 * none (-1) in place of its default (docs/API.md's table, for each target);
 * a press already held still releases the slot it pressed. Any other
 * button or slot changes nothing. May be called before zeb_start(). */
void zeb_joymap(int button, int slot);
/* Sets the title (UTF-8, copied): the window's on the desktop, which is the
 * program's name until then, the page's on the web. May be called before
 * zeb_start(); a null text changes nothing. */
void zeb_title(const char *text);

/* ---- colours, fills, surfaces ---- */

/* Packs a colour; no masking or clamping (256 spills into the next field). */
int zeb_rgb(int r, int g, int b);
/* Fills the surface's clipping rectangle (all of it unless one is set) with
 * colour; nothing for a null surface. */
void zeb_cls(SDL_Surface *s, int colour);
/* Fills w x h pixels from (x, y), clipped as SDL_FillRect clips; the
 * arguments keep their low 16 bits (x, y signed; w, h unsigned). Nothing for
 * a null surface. */
void zeb_bar(SDL_Surface *s, int x, int y, int w, int h, int colour);
/* New w x h surface at the screen's depth, black keyed out if keyed; the
 * caller owns it. Null for a negative w or h, on failure or before
 * zeb_start(). */
SDL_Surface *zeb_surface_create(int w, int h, int keyed);
/* Loads and converts an image to the screen's format, black keyed out if
 * keyed; the caller owns it. Null for a null path, if it does not open or
 * decode (a truncated PNG included), for any GIF, XPM or XCF file, for an
 * image wider or taller than 16383 pixels, of more than 307200 (four
 * screens), larger than its data holds, or a JPEG of more than 32 scans,
 * all refused before decoding (see docs/API.md), or before zeb_start(). */
SDL_Surface *zeb_surface_load(const char *path, int keyed);
/* Frees a surface made by this library; null is ignored. */
void zeb_surface_destroy(SDL_Surface *s);
/* Blits all of src with its top left at (x, y) of dst, clipped; nothing if
 * either is null. */
void zeb_paste(SDL_Surface *dst, int x, int y, SDL_Surface *src);
/* Blits the w x h rectangle at (sx, sy) of src to (x, y) of dst, clipped;
 * nothing if either is null. */
void zeb_blt(SDL_Surface *dst, int x, int y, SDL_Surface *src, int sx, int sy, int w, int h);
/* How zeb_blt_flip() and zeb_paste_flip() turn what they blit: ZEB_FLIP_X
 * mirrors it left to right, ZEB_FLIP_Y top to bottom, both together (or'd)
 * turn it half round, 0 leaves it as it is; other bits are ignored. */
enum zeb_flip { ZEB_FLIP_X = 1, ZEB_FLIP_Y = 2 };
/* zeb_blt() with the rectangle turned by flip: the part of src that
 * zeb_blt() takes, flipped within itself, lands where zeb_blt() puts it,
 * clipped and keyed the same way. Nothing if either is null. */
void zeb_blt_flip(SDL_Surface *dst, int x, int y, SDL_Surface *src, int sx, int sy, int w, int h, int flip);
/* zeb_paste() of all of src, turned by flip. Nothing if either is null. */
void zeb_paste_flip(SDL_Surface *dst, int x, int y, SDL_Surface *src, int flip);

/* ---- utilities ---- */

/* -1 when path opens for reading, else 0 (0 for a null path). */
int zeb_file_exists(const char *path);
/* A malloc'd copy of str that the caller frees; null for a null str or when
 * memory runs out. */
char *zeb_let(const char *str);
/* Starts zeb_rand()'s sequence again from seed; before any call it runs as
 * from seed 1. */
void zeb_srand(unsigned seed);
/* The next number, 0..32767, of the library's own generator: the same
 * sequence from the same seed on every target (docs/API.md says which). */
int zeb_rand(void);
/* Keeps a copy of path as the font for zeb_text() and the label calls after
 * it, in place of the built-in font too; frees the previous copy. A null path
 * changes nothing: the font set before stays. */
void zeb_setfont(const char *path);
/* From now on the label calls below draw with the built-in font until the
 * next zeb_setfont() of a path: 6 x 10 pixels a character, printable ASCII
 * and Latin-1 (0x20-0x7E, 0xA0-0xFF), every other character one replacement
 * glyph; the same labels on every target, before zeb_start() too. Frees
 * zeb_fontpath and sets it null. */
void zeb_setfont_builtin(void);
/* Renders str at point size in colour as a new 8-bit label surface (caller
 * owns it): pixel 1 the text, 0 keyed out. In the built-in font size is the
 * label's height in pixels, rounded down to a whole multiple of 10, at least
 * 10: the glyphs enlarged by that whole step. Null for a null str or "", with
 * no font set, a font file that does not open or whose tables lie past its
 * end, a label or a glyph past the image limits of zeb_surface_load() (16383
 * pixels a side, 307200 in all), or on failure. A font file's font stays open
 * for later labels until exit (16 file and size pairs at most, the least
 * recently used closed first); a font file that changes is read again. */
SDL_Surface *zeb_text(const char *str, int size, int colour);
/* zeb_text() for str read as UTF-8: each ill-formed sequence, and each
 * character above U+FFFD, shows as U+FFFD (the replacement glyph in the
 * built-in font). */
SDL_Surface *zeb_text_utf8(const char *str, int size, int colour);
/* Stores in *w and *h the size of the label zeb_text() makes for str and
 * size, without making it ("" measures 0 wide and a line high); 0 and 0
 * where zeb_text() gives null for another reason. A null w or h is skipped. */
void zeb_text_size(const char *str, int size, int *w, int *h);
/* zeb_text_size() for zeb_text_utf8(). */
void zeb_text_utf8_size(const char *str, int size, int *w, int *h);

/* ---- sound ---- */

/* Loads a sound effect (caller owns it); null for a null path, if it does not
 * open or decode, or if a WAV, AIFF, Ogg Vorbis or FLAC header declares other
 * than 1 or 2 channels or a rate outside 2756..705600 Hz (SDL 1.2 cannot
 * convert it), more data than the file holds, an effect of more than 4 MB
 * (2^22 bytes, decoded or in the mixer's 44100 Hz stereo 8-bit format), or is
 * malformed in a way the mixer's readers crash on, and for any VOC file (see
 * docs/API.md). */
Mix_Chunk *zeb_sound_load(const char *path);
/* Sets the channel's volume (0-128) and plays the effect there (-1: first
 * free channel) loops + 1 times (-1: until halted). A channel below -1 does
 * nothing. */
void zeb_sound_play(Mix_Chunk *effect, int channel, int volume, int loops);
/* Sets the channel's volume (0-128, higher counts as 128, negative changes
 * nothing), playing or not; -1: every channel. A channel below -1 does
 * nothing. */
void zeb_sound_volume(int channel, int volume);
/* Frees an effect; null is ignored. */
void zeb_sound_destroy(Mix_Chunk *effect);
/* Loads the music track into music (null for a null path, if it does not
 * open or decode, or declares a format or data as zeb_sound_load() refuses;
 * a track's length has no limit); does not stop what plays. Frees the track
 * it replaces at once when no music plays (nor is paused), else at the first
 * music_play that starts a track or finds none playing, the first music_load
 * that finds none playing, or exit. */
void zeb_music_load(const char *path);
/* Sets the music volume, then mode 0 halts, 1 plays once, -1 loops; any
 * other mode only sets the volume. */
void zeb_music_play(int volume, int mode);
/* Pauses the music where it is (it still counts as playing); nothing when
 * none plays. music_play starts afresh, paused or not. */
void zeb_music_pause(void);
/* Goes on with paused music; nothing otherwise. */
void zeb_music_resume(void);

/* ---- pixels, runs, lines, boxes ---- */

/* Sets pixel (x, y) to the colour's low 16 bits when it lies on the surface. */
void zeb_plot(SDL_Surface *s, int x, int y, int colour);
/* The pixel at (x, y), 0..65535; 0 outside the surface. */
int zeb_point(SDL_Surface *s, int x, int y);
/* Sets (x + k, y) for k = 0 .. length - 1, clipped. */
void zeb_hline(SDL_Surface *s, int x, int y, int length, int colour);
/* Sets (x, y + k) for k = 0 .. length - 1, clipped. */
void zeb_vline(SDL_Surface *s, int x, int y, int length, int colour);
/* Sets one pixel per column (or per row, for steep lines) from (x1, y1) to
 * (x2, y2), both included, clipped; the other coordinate is the exact one
 * rounded to nearest, an exact half as the target's floating point takes it. */
void zeb_line(SDL_Surface *s, int x1, int y1, int x2, int y2, int colour);
/* Outline of the rectangle from (x, y) to (x + w, y + h), both corners
 * included, clipped. */
void zeb_box(SDL_Surface *s, int x, int y, int w, int h, int colour);

/* ---- circles and ellipses (extreme pixels at radius - 1 from the centre) ---- */

/* Circle outline, 2r - 1 pixels across; the radius counts modulo 65536. */
void zeb_circle(SDL_Surface *s, int cx, int cy, int r, int colour);
/* Filled circle covering the rows of zeb_circle()'s outline, clipped. */
void zeb_fillcircle(SDL_Surface *s, int cx, int cy, int r, int colour);
/* Ellipse outline, 2a - 1 across and 2b - 1 high, clipped; radii beyond
 * 65536 in magnitude draw nothing. */
void zeb_ellipse(SDL_Surface *s, int cx, int cy, int a, int b, int colour);
/* Filled ellipse covering the rows of zeb_ellipse()'s outline, clipped. */
void zeb_fillellipse(SDL_Surface *s, int cx, int cy, int a, int b, int colour);

/* ---- the short names ----
 * Each name below is the zeb_ name above under another name: it is declared
 * with the zeb_ name's symbol (an asm label), so a call through it reaches
 * the library, and a game's own definition of one of these names in a file
 * that does not include zeb.h is a symbol of its own, which neither clashes
 * with the library's at link time nor takes its calls. A file that uses any
 * of these names for a thing of its own defines ZEB_NO_SHORT_NAMES before
 * including zeb.h and calls the zeb_ names. */
#ifndef ZEB_NO_SHORT_NAMES
#define ZEB_LABEL2(prefix, name) #prefix #name
#define ZEB_LABEL(prefix, name) ZEB_LABEL2(prefix, name)
#define ZEB_ALIAS(name) __asm__(ZEB_LABEL(__USER_LABEL_PREFIX__, name))
extern SDL_Surface *ZEBscreen ZEB_ALIAS(zeb_screen);
extern Uint32 ticks ZEB_ALIAS(zeb_ticks);
extern int joy[ZEB_SLOTS] ZEB_ALIAS(zeb_joy);
extern Mix_Music *music ZEB_ALIAS(zeb_music);
extern char *_fontPath ZEB_ALIAS(zeb_fontpath);
void screenswap(void) ZEB_ALIAS(zeb_screenswap);
int rgb(int r, int g, int b) ZEB_ALIAS(zeb_rgb);
void cls(SDL_Surface *s, int colour) ZEB_ALIAS(zeb_cls);
void bar(SDL_Surface *s, int x, int y, int w, int h, int colour) ZEB_ALIAS(zeb_bar);
SDL_Surface *surface_create(int w, int h, int keyed) ZEB_ALIAS(zeb_surface_create);
SDL_Surface *surface_load(const char *path, int keyed) ZEB_ALIAS(zeb_surface_load);
void surface_destroy(SDL_Surface *s) ZEB_ALIAS(zeb_surface_destroy);
void paste(SDL_Surface *dst, int x, int y, SDL_Surface *src) ZEB_ALIAS(zeb_paste);
void blt(SDL_Surface *dst, int x, int y, SDL_Surface *src, int sx, int sy, int w, int h) ZEB_ALIAS(zeb_blt);
int fileExists(const char *path) ZEB_ALIAS(zeb_file_exists);
char *let(const char *str) ZEB_ALIAS(zeb_let);
void setfont(const char *path) ZEB_ALIAS(zeb_setfont);
SDL_Surface *text(const char *str, int size, int colour) ZEB_ALIAS(zeb_text);
SDL_Surface *text_utf8(const char *str, int size, int colour) ZEB_ALIAS(zeb_text_utf8);
void text_size(const char *str, int size, int *w, int *h) ZEB_ALIAS(zeb_text_size);
void text_utf8_size(const char *str, int size, int *w, int *h) ZEB_ALIAS(zeb_text_utf8_size);
Mix_Chunk *sound_load(const char *path) ZEB_ALIAS(zeb_sound_load);
void sound_play(Mix_Chunk *effect, int channel, int volume, int loops) ZEB_ALIAS(zeb_sound_play);
void sound_volume(int channel, int volume) ZEB_ALIAS(zeb_sound_volume);
void sound_destroy(Mix_Chunk *effect) ZEB_ALIAS(zeb_sound_destroy);
void music_load(const char *path) ZEB_ALIAS(zeb_music_load);
void music_play(int volume, int mode) ZEB_ALIAS(zeb_music_play);
void music_pause(void) ZEB_ALIAS(zeb_music_pause);
void music_resume(void) ZEB_ALIAS(zeb_music_resume);
void plot(SDL_Surface *s, int x, int y, int colour) ZEB_ALIAS(zeb_plot);
int point(SDL_Surface *s, int x, int y) ZEB_ALIAS(zeb_point);
void hline(SDL_Surface *s, int x, int y, int length, int colour) ZEB_ALIAS(zeb_hline);
void vline(SDL_Surface *s, int x, int y, int length, int colour) ZEB_ALIAS(zeb_vline);
void line(SDL_Surface *s, int x1, int y1, int x2, int y2, int colour) ZEB_ALIAS(zeb_line);
void box(SDL_Surface *s, int x, int y, int w, int h, int colour) ZEB_ALIAS(zeb_box);
void circle(SDL_Surface *s, int cx, int cy, int r, int colour) ZEB_ALIAS(zeb_circle);
void fillcircle(SDL_Surface *s, int cx, int cy, int r, int colour) ZEB_ALIAS(zeb_fillcircle);
void ellipse(SDL_Surface *s, int cx, int cy, int a, int b, int colour) ZEB_ALIAS(zeb_ellipse);
void fillellipse(SDL_Surface *s, int cx, int cy, int a, int b, int colour) ZEB_ALIAS(zeb_fillellipse);
#endif

#ifdef __cplusplus
}
#endif

#endif
