// Private to the library: what the targets do differently, each a named
// fact. ZEB_HANDHELD, which zeb_library() sets for the gp2x variant, is the
// handheld's one build switch, and this is the only file that reads it; the
// shared sources ask the facts. A target is one block of facts below and
// one source file of its own, lib/<variant>.cpp, which zeb_library() adds
// to the shared sources and which defines the hooks its facts call for.
//
// Two facts are the same on every target, so no code asks them:
// - the pad: the keyboard and joystick 0 both feed the slots (lib/keys.h);
//   the handheld's built-in pad is joystick 0, the desktop's the keyboard;
// - music: the music calls play through the mixer on every target (a
//   mixer that cannot play a track makes music_load give null, with its
//   reason). The demo plays none on the handheld, a choice of its own that
//   it makes on the public switch, as a game would.
#ifndef ZEB_TARGET_H
#define ZEB_TARGET_H

#include <SDL.h>

#ifdef ZEB_HANDHELD
// gp2x, the handheld (lib/gp2x.cpp): the screen is the video mode itself,
// and the menu program takes over the process at exit.
constexpr bool scalable = false;
constexpr bool menu_at_exit = true;
constexpr bool terminal_is_no_display = false;  // its frame buffer is the display
typedef double line_real;  // line rounds every step to double
#else
// desktop (lib/desktop.cpp): a window that ZEB_SCALE enlarges.
constexpr bool scalable = true;
constexpr bool menu_at_exit = false;
// SDL 1.2 falls back to drivers that draw into the terminal when there is no
// display; start-up takes that for no display unless the driver is named.
constexpr bool terminal_is_no_display = true;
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

#endif
