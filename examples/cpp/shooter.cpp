// A ship that the pad flies in eight directions; select (Space on the
// desktop) fires a shot with a sound, start (Return) ends the game.  With
// ZEB_EXAMPLE_FRAMES=n in the environment it also ends after n frames, so it
// can run headless.  The sound effect is the file named by the first
// argument (beep.wav); the game goes on silent without it, or without an
// audio device.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "zeb.h"

namespace {

struct Shot {
  int x, y;
};

// -1, 0 or 1: how the pad pushes along one axis, diagonals included.
int axis(int neg1, int neg2, int neg3, int pos1, int pos2, int pos3) {
  return (joy[pos1] || joy[pos2] || joy[pos3]) - (joy[neg1] || joy[neg2] || joy[neg3]);
}

// The ship: a 15 x 12 keyed sprite drawn once with the library's primitives.
SDL_Surface *make_ship() {
  SDL_Surface *s = surface_create(15, 12, 1);
  if (!s) return nullptr;
  cls(s, 0);
  int hull = rgb(160, 200, 255);
  for (int i = 0; i < 15; i++) line(s, 7, 0, i, 11, hull);  // a solid triangle
  fillellipse(s, 7, 6, 2, 3, rgb(255, 255, 255));
  hline(s, 0, 11, 15, rgb(255, 120, 0));
  return s;
}

}  // namespace

int main(int argc, char **argv) {
  const char *limit = std::getenv("ZEB_EXAMPLE_FRAMES");
  long frames = limit ? std::atol(limit) : -1;
  SDL_Surface *screen = zeb_start();
  const char *wav = argc > 1 ? argv[1] : "beep.wav";
  Mix_Chunk *pew = sound_load(wav);
  SDL_Surface *ship = make_ship();
  if (!pew) std::fprintf(stderr, "shooter: no sound from %s\n", wav);
  if (!ship) {
    std::fprintf(stderr, "shooter: cannot make the sprite: %s\n", SDL_GetError());
    return 1;
  }

  int x = 152, y = 200;
  std::vector<Shot> shots;
  // 60 frames a second, sleeping between them; everything moves by the frame.
  zeb_fps(60);
  for (; frames != 0 && !joy[ZEB_START]; frames--) {
    if (zeb_pressed[ZEB_SELECT]) {
      shots.push_back({x + ship->w / 2, y});
      sound_play(pew, -1, 96, 0);
    }
    x = std::clamp(x + 2 * axis(ZEB_UPLEFT, ZEB_LEFT, ZEB_DOWNLEFT, ZEB_DOWNRIGHT, ZEB_RIGHT, ZEB_UPRIGHT), 0,
                   320 - ship->w);
    y = std::clamp(y + 2 * axis(ZEB_UP, ZEB_UPLEFT, ZEB_UPRIGHT, ZEB_DOWNLEFT, ZEB_DOWN, ZEB_DOWNRIGHT), 0,
                   240 - ship->h);
    for (Shot &s : shots) s.y -= 5;
    std::erase_if(shots, [](const Shot &s) { return s.y < -4; });

    cls(screen, 0);
    for (const Shot &s : shots) vline(screen, s.x, s.y, 4, rgb(255, 255, 0));
    paste(screen, x, y, ship);
    screenswap();
  }
  surface_destroy(ship);
  sound_destroy(pew);
  return 0;
}
