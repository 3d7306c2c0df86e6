// Private to the library and the frames kit: the desktop keys that feed the
// pad, the one home of the key map. ZEB_KEYS(X) calls X(key, slot, name,
// slotname, label) once per key: the SDL key, the slot of joy it feeds, the
// key's name and the slot's name in frame scripts, and the key as
// docs/API.md's pad table names it (test_keys checks that table against
// this one). The four diagonal slots have no key of their own: they follow
// the arrows (zeb_diagonals).
//
// Also the home of the slots that a gamepad of the browser's standard
// layout feeds by meaning unless the game maps its buttons (zeb_joymap):
// ZEB_STANDARD(X) calls X(button, slot) once per button that feeds one; its
// d-pad (buttons 12 to 15) is the joystick's hat instead (lib/web.cpp) and
// the others feed none. test_keys checks docs/API.md's table of joystick
// buttons against it.
#ifndef ZEB_KEYS_H
#define ZEB_KEYS_H

#include "zeb.h"

#define ZEB_KEYS(X)                                                 \
  X(SDLK_UP, ZEB_UP, "up", "up", "Up arrow")                        \
  X(SDLK_LEFT, ZEB_LEFT, "left", "left", "Left arrow")              \
  X(SDLK_DOWN, ZEB_DOWN, "down", "down", "Down arrow")              \
  X(SDLK_RIGHT, ZEB_RIGHT, "right", "right", "Right arrow")         \
  X(SDLK_RETURN, ZEB_START, "return", "start", "Return")            \
  X(SDLK_SPACE, ZEB_SELECT, "space", "select", "Space")             \
  X(SDLK_LSHIFT, ZEB_L, "lshift", "l", "left Shift")                \
  X(SDLK_RSHIFT, ZEB_R, "rshift", "r", "right Shift")               \
  X(SDLK_a, ZEB_A, "a", "a", "A")                                   \
  X(SDLK_s, ZEB_B, "s", "b", "S")                                   \
  X(SDLK_d, ZEB_X, "d", "x", "D")                                   \
  X(SDLK_f, ZEB_Y, "f", "y", "F")                                   \
  X(SDLK_PAGEUP, ZEB_VOLUP, "pageup", "volup", "Page Up")           \
  X(SDLK_PAGEDOWN, ZEB_VOLDOWN, "pagedown", "voldown", "Page Down") \
  X(SDLK_RCTRL, ZEB_CLICK, "rctrl", "click", "right Ctrl")

#define ZEB_STANDARD(X)                                                              \
  X(0, ZEB_A) X(1, ZEB_B) X(2, ZEB_X) X(3, ZEB_Y) X(4, ZEB_L) X(5, ZEB_R) X(8, ZEB_SELECT) \
      X(9, ZEB_START) X(10, ZEB_CLICK)

// The diagonal slots, each held while the two directions beside it are:
// {diagonal, vertical, horizontal}.
static constexpr int zeb_diagonals[4][3] = {
    {ZEB_UPLEFT, ZEB_UP, ZEB_LEFT},
    {ZEB_DOWNLEFT, ZEB_DOWN, ZEB_LEFT},
    {ZEB_DOWNRIGHT, ZEB_DOWN, ZEB_RIGHT},
    {ZEB_UPRIGHT, ZEB_UP, ZEB_RIGHT},
};

#endif
