// Fuzz target: arbitrary event sequences through screenswap. After every call
// slots 0..18 of joy hold 0 or 1 and slot 19 stays 0, and nothing but a quit
// event may end the process (libFuzzer reports any exit as a fault). Quit
// events are held back here; test_quit covers them.
#include "input.h"
#include "quit.h"
#include "support/start.h"
#include "zeb.h"

#include <SDL_syswm.h>

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  start_once();
  return 0;
}

// The keys that feed the pad, so that the fuzzer reaches held combinations.
static const SDLKey padkeys[15] = {SDLK_UP,     SDLK_LEFT,  SDLK_DOWN, SDLK_RIGHT,  SDLK_RETURN,
                                   SDLK_SPACE,  SDLK_LSHIFT, SDLK_RSHIFT, SDLK_a,    SDLK_s,
                                   SDLK_d,      SDLK_f,     SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_RCTRL};

// One frame: screenswap with its deadline ahead takes every queued event,
// even on a machine slow enough to pass the deadline before its first drain.
static void frame(void) {
  ticks = SDL_GetTicks() + 2;
  screenswap();
  MUST(SDL_PeepEvents(NULL, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) == 0);
  for (int i = 0; i < 19; i++) MUST(joy[i] == 0 || joy[i] == 1);
  MUST(joy[19] == 0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static SDL_SysWMmsg wmmsg;
  input in = {data, size};
  memset(joy, 0, sizeof joy);
  int queued = 0;
  while (in.n) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    unsigned kind = u8(in) % 8, a = u16(in), mod = u16(in);
    switch (kind) {
    case 0: case 1:  // any key, any modifiers
      e.type = kind ? SDL_KEYUP : SDL_KEYDOWN;
      e.key.keysym.sym = (SDLKey)(a % SDLK_LAST);
      e.key.keysym.mod = (SDLMod)mod;
      e.key.state = kind ? SDL_RELEASED : SDL_PRESSED;
      break;
    case 2: case 3:  // a pad key
      e.type = kind == 3 ? SDL_KEYUP : SDL_KEYDOWN;
      e.key.keysym.sym = padkeys[a % 15];
      e.key.keysym.mod = (SDLMod)mod;
      e.key.state = kind == 3 ? SDL_RELEASED : SDL_PRESSED;
      break;
    case 4: case 5:  // any joystick button of any joystick
      e.type = kind == 5 ? SDL_JOYBUTTONUP : SDL_JOYBUTTONDOWN;
      e.jbutton.which = (Uint8)mod;
      e.jbutton.button = (Uint8)a;
      e.jbutton.state = kind == 5 ? SDL_RELEASED : SDL_PRESSED;
      break;
    case 6:  // any other event type, its bytes from the input
      e.type = (Uint8)(a % SDL_NUMEVENTS);
      for (size_t i = 1; i < sizeof e; i++) ((uint8_t *)&e)[i] = (uint8_t)u8(in);
      // SDL's queue copies a window manager message through its pointer,
      // which SDL's own events always set.
      if (e.type == SDL_SYSWMEVENT) e.syswm.msg = &wmmsg;
      // SDL gives key events only symbols and modifiers that its enums hold.
      if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        unsigned sym, mod;
        memcpy(&sym, &e.key.keysym.sym, sizeof sym);
        memcpy(&mod, &e.key.keysym.mod, sizeof mod);
        e.key.keysym.sym = (SDLKey)(sym % SDLK_LAST);
        e.key.keysym.mod = (SDLMod)(mod & 0xFFFF);
      }
      break;
    case 7:
      frame();
      queued = 0;
      continue;
    }
    if (quits(e)) continue;
    if (SDL_PushEvent(&e) == 0) queued++;
    if (queued >= 100) frame(), queued = 0;
  }
  frame();
  return 0;
}
