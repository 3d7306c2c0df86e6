// Private to the frames kit: the script as the wrapped calls replay it, and
// the names it shares with the recorder.
#ifndef ZEB_KIT_H
#define ZEB_KIT_H

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

// One event, queued once `frame` frames have been presented.
struct Ev {
  long frame;
  SDL_Event e;
  int sig;  // a signal to raise instead of an event, or 0
};

// A run of equal clock readings made after `frame` frames were presented.
struct Tick {
  long frame;
  Uint32 ms;
  long count;
};

// A parsed script: both lists in frame order, each frame's entries in file order.
struct Script {
  std::vector<Ev> events;
  std::vector<Tick> clock;
};

// Prints "zeb-test: " and what is wrong; status 4 (a script or recording
// that cannot be used).
[[noreturn]] void fail(const std::string &what);
// Reads a script; a line it cannot read ends the process with status 4.
void parse(FILE *f, const char *path, Script &out);
// The script's name of a key (a desktop key or a pad slot), or null.
const char *keyname(SDLKey k);
// The script's name of a hat position, or null.
const char *hatname(Uint8 value);

#endif
