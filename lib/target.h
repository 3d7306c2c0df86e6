// Private to the library: what the targets do differently, each a named
// fact. ZEB_HANDHELD, which zeb_library() sets for the gp2x variant, is the
// handheld's one build switch, ZEB_WEB the web's, and this is the only file
// that reads them; the shared sources ask the facts. A target is one block
// of facts below and one source file of its own, lib/<variant>.cpp, which
// zeb_library() adds to the shared sources and which defines the hooks its
// facts call for (the web has two more, websurface.cpp and webtext.cpp).
//
// Two facts are the same on every target, so no code asks them:
// - the pad's map: the keyboard and joystick 0 (its buttons, first hat and
//   first two axes) both feed the slots (lib/keys.h, lib/start.cpp); the
//   handheld's built-in pad is joystick 0, the desktop's the keyboard
//   (where the events come from is page_pad below);
// - music: the music calls play through the mixer on every target (a
//   mixer that cannot play a track makes music_load give null, with its
//   reason). The demo plays none on the handheld, a choice of its own that
//   it makes on the public switch, as a game would.
#ifndef ZEB_TARGET_H
#define ZEB_TARGET_H

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#ifdef ZEB_HANDHELD
// gp2x, the handheld (lib/gp2x.cpp): the screen is the video mode itself,
// and the menu program takes over the process at exit.
constexpr bool scalable = false;
constexpr bool menu_at_exit = true;
constexpr bool terminal_is_no_display = false;  // its frame buffer is the display
constexpr bool page_screen = false;
constexpr bool page_pad = false;
constexpr bool wait_yields = false;
constexpr bool alsa_audio = true;  // audio may open through ALSA's library
constexpr bool own_flac = true;  // SDL_mixer 1.2's FLAC effects (lib/flac.cpp)
constexpr bool surfaces_lock = true;
typedef double line_real;  // line rounds every step to double
#elif defined(ZEB_WEB)
#include "webreal.h"
// web, the browser (lib/web.cpp): the screen is the library's own, shown on
// the page's canvas, which the page enlarges; the pad is the page's keys
// and the browser's gamepads; the wait hands the thread back to the browser
// at every round; the program ends as on the desktop.
constexpr bool scalable = false;
constexpr bool menu_at_exit = false;
constexpr bool terminal_is_no_display = false;
constexpr bool page_screen = true;  // the library's own screen, on the page's canvas
constexpr bool page_pad = true;     // the page's keys and the browser's gamepads
constexpr bool wait_yields = true;  // the browser runs only while the program waits for it
constexpr bool alsa_audio = false;  // the browser's audio
constexpr bool own_flac = false;    // the browser decodes every effect
// Every surface is the library's own, in memory (websurface.cpp): none needs
// a lock, though the stand-in's SDL_MUSTLOCK says so of every one.
constexpr bool surfaces_lock = false;
typedef x87 line_real;  // the desktop's 64-bit significand, emulated (webreal.h)
#else
// desktop (lib/desktop.cpp): a window that ZEB_SCALE enlarges. MIDI tracks
// share the sound fonts the first one read: desktop.cpp's definitions of
// fluidsynth's font load and synth delete stand in front of fluidsynth's,
// which no code calls by name, so no fact below says it (the handheld reads
// them at every load, as the mixer does; the web's tracks are the browser's).
constexpr bool scalable = true;
constexpr bool menu_at_exit = false;
// SDL 1.2 falls back to drivers that draw into the terminal when there is no
// display; start-up takes that for no display unless the driver is named.
constexpr bool terminal_is_no_display = true;
constexpr bool page_screen = false;
constexpr bool page_pad = false;
constexpr bool wait_yields = false;
constexpr bool alsa_audio = true;  // audio may open through ALSA's library
// SDL_mixer 1.2 decodes FLAC effects past its buffer, so the library
// decodes them itself (lib/flac.cpp).
constexpr bool own_flac = true;
constexpr bool surfaces_lock = true;  // SDL_MUSTLOCK and SDL_HWSURFACE say which
typedef long double line_real;  // line keeps a 64-bit significand (x87 extended)
#endif

// The hooks a target's file defines, called only where their fact is true
// (if constexpr: the other targets need not define them).

// scalable: the scale the window is asked for, 1 for none.
int zeb_winscale(void);
// scalable: a window n > 1 times the screen's size, and the 320x240x16
// screen that is shown in it; null when either cannot be made.
SDL_Surface *zeb_winopen(int n);
// scalable: shows the screen enlarged into the window and flips that;
// false, doing nothing, when the screen is the window itself.
bool zeb_winshow(void);
// menu_at_exit: replaces the process with the menu program; returns only
// when that fails.
void zeb_handover(void);
// page_screen: the 320x240 565 screen, shown on the page's canvas; null
// without a canvas.
SDL_Surface *zeb_pagescreen(void);
// The web's present, input and yield are the page's in place of SDL's
// SDL_Flip, SDL_PollEvent and sleeps, so the frames kit stands in for these
// three on the web (kit/kit.cpp): C names, which the linker's --wrap takes.
extern "C" {
// page_screen: shows the screen on the canvas.
void zeb_pageshow(void);
// page_screen: sets the page's title to text (UTF-8).
void zeb_pagetitle(const char *text);
// page_pad: the next input event, from the page's keys or the browser's
// gamepad as joystick 0, in place of SDL's queue; false when none is left.
bool zeb_pageevent(SDL_Event *e);
// page_pad: whether joystick 0 is (or, once gone, was) a gamepad of the
// browser's standard layout, whose buttons feed the slots by meaning.
bool zeb_pagestandard(void);
// wait_yields: hands the thread back to the browser for ms milliseconds, or
// for the shortest while it allows (ms = 0), so that it runs its events and
// paints.
void zeb_yield(int ms);
}

// alsa_audio: silences ALSA's library (on) while SDL opens the audio
// device, or gives it back the error handler it had (off).
void zeb_hushaudio(bool on);
// own_flac: the FLAC effect at path (whose headers sound.cpp checked)
// decoded by libFLAC and handed to the mixer as 16-bit samples; null with
// *why set to the reason the library refuses it, or with the mixer's error.
Mix_Chunk *zeb_flaceffect(const char *path, const char **why);

// Surfaces, images and fonts, which every target provides: SDL 1.2's own on
// the desktop and the handheld (lib/sdl.cpp), the library's on the web
// (lib/websurface.cpp, lib/webtext.cpp).

// A zeroed w x h surface of 1 or 2 bytes per pixel (the screen's depth),
// SDL's standard format for that depth; null with SDL's error set.
SDL_Surface *zeb_newsurface(int w, int h, int bytes);
// Frees a surface of zeb_newsurface's, zeb_loadimage's or a label.
void zeb_freesurface(SDL_Surface *s);
// Keys black (pixel value 0) out of the surface's blits.
void zeb_keyblack(SDL_Surface *s);
// Keys pixel value 0 out of a label's blits as SDL_ttf keys its solid
// labels: without run-length acceleration.
void zeb_keylabel(SDL_Surface *s);
// Fills the rectangle, already cut to the surface's clipping rectangle, with
// the colour's low bits as SDL_FillRect does, at any depth.
void zeb_fillrect(SDL_Surface *s, int x, int y, int w, int h, Uint32 c);
// Blits src's rectangle sr (null: all of it) to d's corner on dst as SDL
// 1.2's SDL_UpperBlit clips and keys it; src may be dst.
void zeb_blit(SDL_Surface *src, SDL_Rect *sr, SDL_Surface *dst, SDL_Rect *d);
// A new surface holding the pixels of src's rectangle sr (inside src), of
// src's format, palette, colour key and alpha, for the library alone to
// blit and free (zeb_freesurface); null with SDL's error set.
SDL_Surface *zeb_cutout(SDL_Surface *src, const SDL_Rect *sr);
// The image file at path (which opens) decoded and converted to the screen's
// format; null with SDL's error set.
SDL_Surface *zeb_loadimage(const char *path);
// The font held in n bytes (which stay while it is open) at a point size;
// null with SDL's error set.
TTF_Font *zeb_openfont(const Uint8 *bytes, int n, int size);

#endif
