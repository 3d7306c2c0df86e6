// The input events the tests queue for screenswap, built as SDL builds them:
// a key by its symbol (and modifiers), a joystick button by its number, a
// hat by its position, an axis by its number and value (each with its
// joystick, and the hat's number), every other field 0.
#ifndef SUPPORT_EVENTS_H
#define SUPPORT_EVENTS_H

#include <SDL.h>

#include <cstring>

// A key going down or up.
inline SDL_Event key_event(bool down, int sym, int mod = 0) {
  SDL_Event e;
  memset(&e, 0, sizeof e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = (SDLKey)sym;
  e.key.keysym.mod = (SDLMod)mod;
  return e;
}

// A joystick button going down or up.
inline SDL_Event button_event(bool down, int button, int which = 0) {
  SDL_Event e;
  memset(&e, 0, sizeof e);
  e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  e.jbutton.which = (Uint8)which;
  e.jbutton.button = (Uint8)button;
  e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// A joystick hat moving to a position (SDL_HAT_...).
inline SDL_Event hat_event(int value, int which = 0, int hat = 0) {
  SDL_Event e;
  memset(&e, 0, sizeof e);
  e.type = SDL_JOYHATMOTION;
  e.jhat.which = (Uint8)which;
  e.jhat.hat = (Uint8)hat;
  e.jhat.value = (Uint8)value;
  return e;
}

// A joystick axis moving to a value.
inline SDL_Event axis_event(int axis, int value, int which = 0) {
  SDL_Event e;
  memset(&e, 0, sizeof e);
  e.type = SDL_JOYAXISMOTION;
  e.jaxis.which = (Uint8)which;
  e.jaxis.axis = (Uint8)axis;
  e.jaxis.value = (Sint16)value;
  return e;
}

#endif
