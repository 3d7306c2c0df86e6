// The events that end the process from inside screenswap: a window close and
// Ctrl+C pressed. The event target holds them back; test_quit checks that
// exactly these end the process, with status 2.
#ifndef ZEB_FUZZ_QUIT_H
#define ZEB_FUZZ_QUIT_H

#include <SDL.h>

static inline bool quits(const SDL_Event &e) {
  if (e.type == SDL_QUIT) return true;
  return e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_c && (e.key.keysym.mod & KMOD_CTRL);
}

#endif
