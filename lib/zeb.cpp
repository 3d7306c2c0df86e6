// zeb: start-up, frames and input; colours, surfaces, text and sound;
// pixel, line, box, circle and ellipse drawing on 16-bit surfaces.
#include "zeb.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef ZEB_HANDHELD
#include <unistd.h>
#ifndef ZEB_MENU_DIR
#define ZEB_MENU_DIR "/usr/gp2x"
#endif
#endif

SDL_Surface *ZEBscreen;
Uint32 ticks;
int joy[20];
Mix_Music *music;
char *_fontPath;

typedef long long ll;

// ===================== start-up, shutdown, frames =====================

// Brings SDL and its companions up and opens the 320x240x16 screen.
SDL_Surface *zeb_start(void) {
  ZEBscreen = NULL;
  if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
    fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
    exit(1);
  }
  atexit(zeb_terminate);
  Mix_OpenAudio(44100, AUDIO_U8, 2, 8192);
  TTF_Init();
  SDL_ShowCursor(SDL_DISABLE);
  ZEBscreen = SDL_SetVideoMode(320, 240, 16, 0);
  if (!ZEBscreen) {
    fprintf(stderr, "Couldn't set 320x240x16 video mode: %s\n", SDL_GetError());
    exit(2);
  }
  if (SDL_NumJoysticks() > 0 && !SDL_JoystickOpen(0))
    fprintf(stderr, "Couldn't open joystick 0: %s\n", SDL_GetError());
  return ZEBscreen;
}

// Shuts SDL down; the handheld then hands the process to its menu program.
void zeb_terminate(void) {
  SDL_Quit();
#ifdef ZEB_HANDHELD
  // A failed chdir must not stop the exec; a failed exec lets exit go on.
  if (chdir(ZEB_MENU_DIR)) {
  }
  execl(ZEB_MENU_DIR "/gp2xmenu", ZEB_MENU_DIR "/gp2xmenu", (char *)NULL);
#endif
}

// The pad slot a key feeds, or -1.
static int keyslot(SDLKey k) {
  switch (k) {
  case SDLK_UP: return 0;
  case SDLK_LEFT: return 2;
  case SDLK_DOWN: return 4;
  case SDLK_RIGHT: return 6;
  case SDLK_RETURN: return 8;
  case SDLK_SPACE: return 9;
  case SDLK_LSHIFT: return 10;
  case SDLK_RSHIFT: return 11;
  case SDLK_a: return 12;
  case SDLK_s: return 13;
  case SDLK_d: return 14;
  case SDLK_f: return 15;
  case SDLK_PAGEUP: return 16;
  case SDLK_PAGEDOWN: return 17;
  case SDLK_RCTRL: return 18;
  default: return -1;
  }
}

// Applies one key event: its slot, then the diagonals (set on press, clear on
// release). Non-arrow slots never feed a diagonal, so setting them first is
// the same as setting them after the diagonal step.
static void key(SDLKey k, int down) {
  static const int diag[4][3] = {{1, 0, 2}, {3, 4, 2}, {5, 4, 6}, {7, 0, 6}};
  int n = keyslot(k);
  if (n >= 0) joy[n] = down;
  for (const int *d : diag) {
    int both = joy[d[1]] && joy[d[2]];
    if (down && both) joy[d[0]] = 1;
    if (!down && !both) joy[d[0]] = 0;
  }
}

// Handles one event taken off SDL's queue.
static void event(const SDL_Event &e) {
  switch (e.type) {
  case SDL_KEYDOWN:
    if (e.key.keysym.sym == SDLK_c && (e.key.keysym.mod & KMOD_CTRL)) exit(2);
    key(e.key.keysym.sym, 1);
    break;
  case SDL_KEYUP: key(e.key.keysym.sym, 0); break;
  case SDL_JOYBUTTONDOWN:
  case SDL_JOYBUTTONUP:
    if (e.jbutton.button <= 18) joy[e.jbutton.button] = e.type == SDL_JOYBUTTONDOWN;
    break;
  case SDL_QUIT: exit(2);
  }
}

// Busy-waits for the deadline, draining every queued event into joy each
// round, then presents and sets the next deadline 2 ms after the present.
void screenswap(void) {
  SDL_Event e;
  while (SDL_GetTicks() < ticks)
    while (SDL_PollEvent(&e)) event(e);
  SDL_Flip(ZEBscreen);
  ticks = SDL_GetTicks() + 2;
}

// ===================== colours, fills, surfaces =====================

// Packs r/8, g/8, b/8 into 5:1:5:5 bits; unsigned arithmetic keeps extreme
// components defined (the result wraps modulo 2^32 like the int sum would).
int rgb(int r, int g, int b) {
  return (int)(((unsigned)(r / 8) * 32u + (unsigned)(g / 8)) * 64u + (unsigned)(b / 8));
}

// An SDL rectangle keeping the low 16 bits of each int.
static SDL_Rect rect(int x, int y, int w, int h) {
  SDL_Rect r = {(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h};
  return r;
}

// Fills the whole surface.
void cls(SDL_Surface *s, int colour) {
  if (s) SDL_FillRect(s, NULL, (Uint32)colour);
}

// Fills a w x h rectangle from (x, y).
void bar(SDL_Surface *s, int x, int y, int w, int h, int colour) {
  SDL_Rect r = rect(x, y, w, h);
  if (s) SDL_FillRect(s, &r, (Uint32)colour);
}

// Black, keyed out with run-length acceleration.
static void setkey(SDL_Surface *s) { SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0); }

// A software surface at the screen's depth with SDL's standard masks.
SDL_Surface *surface_create(int w, int h, int keyed) {
  if (!ZEBscreen) return NULL;
  SDL_Surface *s = SDL_CreateRGBSurface(0, w, h, 8 * ZEBscreen->format->BytesPerPixel, 0, 0, 0, 0);
  if (s && keyed) setkey(s);
  return s;
}

// Decodes an image and converts it to the screen's format; the decoded
// original is freed.
SDL_Surface *surface_load(const char *path, int keyed) {
  if (!fileExists(path)) return NULL;
  SDL_Surface *img = IMG_Load(path);
  if (!img) return NULL;
  SDL_Surface *s = SDL_DisplayFormat(img);
  SDL_FreeSurface(img);
  if (s && keyed) setkey(s);
  return s;
}

// Frees a surface.
void surface_destroy(SDL_Surface *s) {
  if (s) SDL_FreeSurface(s);
}

// Blits the whole source to (x, y).
void paste(SDL_Surface *dst, int x, int y, SDL_Surface *src) {
  if (!dst || !src) return;
  SDL_Rect d = rect(x, y, src->w, src->h);
  SDL_UpperBlit(src, NULL, dst, &d);
}

// Blits a rectangle of the source to (x, y).
void blt(SDL_Surface *dst, int x, int y, SDL_Surface *src, int sx, int sy, int w, int h) {
  if (!dst || !src) return;
  SDL_Rect sr = rect(sx, sy, w, h), d = rect(x, y, w, h);
  SDL_UpperBlit(src, &sr, dst, &d);
}

// ===================== utilities and text =====================

// -1 (all bits) when the file opens for reading, else 0.
int fileExists(const char *path) {
  FILE *f = fopen(path, "rb");
  if (!f) return 0;
  fclose(f);
  return -1;
}

// A malloc'd copy of str.
char *let(const char *str) {
  char *p = (char *)malloc(strlen(str) + 1);
  if (p) strcpy(p, str);
  return p;
}

// Replaces the library's font path with a copy of path.
void setfont(const char *path) {
  free(_fontPath);
  _fontPath = let(path);
}

// Opens the font, renders a solid Latin-1 label, closes the font.
SDL_Surface *text(const char *str, int size, int colour) {
  if (!_fontPath) return NULL;
  TTF_Font *f = TTF_OpenFont(_fontPath, size);
  if (!f) return NULL;
  SDL_Color c = {(Uint8)(((colour >> 11) & 31) * 8), (Uint8)(((colour >> 6) & 31) * 8),
                 (Uint8)((colour & 31) * 8), 0};
  SDL_Surface *s = TTF_RenderText_Solid(f, str, c);
  TTF_CloseFont(f);
  return s;
}

// ===================== sound =====================

// Loads a sound effect; the mixer closes the stream.
Mix_Chunk *sound_load(const char *path) {
  if (!fileExists(path)) return NULL;
  SDL_RWops *rw = SDL_RWFromFile(path, "rb");
  return rw ? Mix_LoadWAV_RW(rw, 1) : NULL;
}

// Sets the channel volume and plays the effect with no time limit.
void sound_play(Mix_Chunk *effect, int channel, int volume, int loops) {
  Mix_Volume(channel, volume);
  Mix_PlayChannelTimed(channel, effect, loops, -1);
}

// Frees a sound effect.
void sound_destroy(Mix_Chunk *effect) {
  if (effect) Mix_FreeChunk(effect);
}

// Loads the music track, or sets it to null.
void music_load(const char *path) { music = fileExists(path) ? Mix_LoadMUS(path) : NULL; }

// Sets the music volume, then halts, plays once or loops.
void music_play(int volume, int mode) {
  Mix_VolumeMusic(volume);
  if (mode == 0) Mix_HaltMusic();
  if (mode == 1 || mode == -1) Mix_PlayMusic(music, mode);
}

// ===================== pixels, runs, lines, boxes =====================
// Every public drawing call first checks that the surface has 16-bit pixel
// memory; the inner helpers then clip with 64-bit coordinates, so no sum of
// int arguments can overflow and every pixel stays inside the surface.

// True for a surface whose pixels can be drawn: 2 bytes each.
static inline bool ok16(const SDL_Surface *s) {
  return s && s->format && s->format->BytesPerPixel == 2 && s->pixels;
}

// The first pixel of row y.
static inline Uint16 *row(const SDL_Surface *s, ll y) {
  return (Uint16 *)((Uint8 *)s->pixels + (int)y * (int)s->pitch);
}

// Sets one pixel when it lies on the surface.
static inline void put(SDL_Surface *s, ll x, ll y, int c) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
  row(s, y)[x] = (Uint16)c;
}

// Sets (x + k, y) for 0 <= k < n: the same pixels as n single plots.
static inline void run(SDL_Surface *s, ll x, ll y, ll n, int c) {
  if (y < 0 || y >= s->h) return;
  ll a = x < 0 ? 0 : x, b = x + n < s->w ? x + n : s->w;
  Uint16 *p = row(s, y);
  for (; a < b; a++) p[a] = (Uint16)c;
}

// Sets (x, y + k) for 0 <= k < n.
static inline void vrun(SDL_Surface *s, ll x, ll y, ll n, int c) {
  if (x < 0 || x >= s->w) return;
  ll a = y < 0 ? 0 : y, b = y + n < s->h ? y + n : s->h;
  for (; a < b; a++) row(s, a)[x] = (Uint16)c;
}

void plot(SDL_Surface *s, int x, int y, int colour) {
  if (ok16(s)) put(s, x, y, colour);
}

int point(SDL_Surface *s, int x, int y) {
  if (!ok16(s) || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  return row(s, y)[x];
}

void hline(SDL_Surface *s, int x, int y, int length, int colour) {
  if (ok16(s)) run(s, x, y, length, colour);
}

void vline(SDL_Surface *s, int x, int y, int length, int colour) {
  if (ok16(s)) vrun(s, x, y, length, colour);
}

void box(SDL_Surface *s, int x, int y, int w, int h, int colour) {
  if (!ok16(s)) return;
  if (w >= 0) {
    run(s, x, y, (ll)w + 1, colour);
    run(s, x, (ll)y + h, (ll)w + 1, colour);
  }
  if (h >= 0) {
    vrun(s, x, y, (ll)h + 1, colour);
    vrun(s, (ll)x + w, y, (ll)h + 1, colour);
  }
}

// The desktop keeps line's intermediate results with a 64-bit significand
// (x87 extended); the handheld rounds every step to double.
#ifdef ZEB_HANDHELD
typedef double real;
#else
typedef long double real;
#endif

// Rounds a line offset: floor(v + 0.5) in the target's precision. |v| stays
// below 2^33, so the result fits a long long.
static inline ll offset(real v) { return (ll)std::floor(v + (real)0.5); }

// The lowest and highest step of [a, b] (either order) that lands in [0, n).
static inline bool span(ll a, ll b, int n, ll *lo, ll *hi) {
  *lo = a < b ? a : b;
  *hi = a < b ? b : a;
  if (*lo < 0) *lo = 0;
  if (*hi > n - 1) *hi = n - 1;
  return *lo <= *hi;
}

// One pixel per step along the major axis; the offset on the other axis is
// the exact offset rounded half up. dx and dy are formed in 64 bits, so ends
// anywhere in the int range give the true line. Steps off the surface along
// the major axis can set no pixel and are skipped.
void line(SDL_Surface *s, int x1, int y1, int x2, int y2, int colour) {
  if (!ok16(s)) return;
  ll dx = (ll)x2 - x1, dy = (ll)y2 - y1, lo, hi;
  if (dx == 0 && dy == 0) {
    put(s, x1, y1, colour);
    return;
  }
  double slope = (double)((real)dy / (real)dx);
  if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)) {
    if (!span(x1, x2, s->w, &lo, &hi)) return;
    for (ll x = lo; x <= hi; x++) put(s, x, y1 + offset((real)slope * (real)(x - x1)), colour);
  } else {
    if (!span(y1, y2, s->h, &lo, &hi)) return;
    for (ll y = lo; y <= hi; y++) put(s, x1 + offset((real)(y - y1) / (real)slope), y, colour);
  }
}

// ===================== circles and ellipses =====================

// Cuts a value to a signed 16-bit counter.
static inline int16_t w16(unsigned v) { return (int16_t)(uint16_t)v; }

// Bresenham's circle with 16-bit counters that wrap; v runs one below the
// textbook y, so the extreme pixels lie at r - 1. Filled, each step draws the
// four runs between its mirrored points instead of the eight points.
static void circ(SDL_Surface *s, int cx, int cy, int r, int c, bool fill) {
  if (!ok16(s)) return;
  unsigned ur = (unsigned)r;
  int16_t u = 0, v = w16(ur - 1u), d = w16(3u - 2u * ur), p = w16(10u - 4u * ur), q = 6;
  while (u <= v) {
    if (fill) {
      run(s, (ll)cx - u, (ll)cy + v, 2 * u + 1, c);
      run(s, (ll)cx - u, (ll)cy - v, 2 * u + 1, c);
      run(s, (ll)cx - v, (ll)cy + u, 2 * v + 1, c);
      run(s, (ll)cx - v, (ll)cy - u, 2 * v + 1, c);
    } else {
      put(s, (ll)cx + u, (ll)cy + v, c);
      put(s, (ll)cx + u, (ll)cy - v, c);
      put(s, (ll)cx - u, (ll)cy + v, c);
      put(s, (ll)cx - u, (ll)cy - v, c);
      put(s, (ll)cx + v, (ll)cy + u, c);
      put(s, (ll)cx + v, (ll)cy - u, c);
      put(s, (ll)cx - v, (ll)cy + u, c);
      put(s, (ll)cx - v, (ll)cy - u, c);
    }
    if (d >= 0) {
      d = w16(d + p);
      p = w16(p + 8);
      v = w16(v - 1);
    } else {
      d = w16(d + q);
      p = w16(p + 4);
    }
    q = w16(q + 4);
    u = w16(u + 1);
  }
}

void circle(SDL_Surface *s, int cx, int cy, int r, int colour) { circ(s, cx, cy, r, colour, false); }

void fillcircle(SDL_Surface *s, int cx, int cy, int r, int colour) { circ(s, cx, cy, r, colour, true); }

// Radii up to this magnitude are drawn exactly; 64-bit counters hold every
// intermediate value there (the 32-bit ones of the classic form hold up to
// 700). Larger radii draw nothing.
static const ll ELLMAX = 65536;

// The four mirrored points of an ellipse step, or the two runs between them.
static inline void quad(SDL_Surface *s, int cx, int cy, ll X, ll Y, int c, bool fill) {
  if (fill) {
    run(s, cx - X, cy + Y, 2 * X + 1, c);
    run(s, cx - X, cy - Y, 2 * X + 1, c);
  } else {
    put(s, cx + X, cy + Y, c);
    put(s, cx + X, cy - Y, c);
    put(s, cx - X, cy + Y, c);
    put(s, cx - X, cy - Y, c);
  }
}

// Two-region midpoint ellipse: the first region steps rows near the left and
// right ends, the second steps columns near the top and bottom.
static void ell(SDL_Surface *s, int cx, int cy, int ra, int rb, int c, bool fill) {
  if (!ok16(s) || ra > ELLMAX || ra < -ELLMAX || rb > ELLMAX || rb < -ELLMAX) return;
  ll a = ra, b = rb, A = 2 * a * a, B = 2 * b * b;
  ll X = a - 1, Y = 0, CX = b * b * (1 - 2 * a), CY = a * a, E = 0, SX = B * a, SY = 0;
  while (SX > SY) {
    quad(s, cx, cy, X, Y, c, fill);
    Y++, SY += A, E += CY, CY += A;
    if (2 * E + CX > 0) X--, SX -= B, E += CX, CX += B;
  }
  X = 0, Y = b - 1, CX = b * b, CY = a * a * (1 - 2 * b), E = 0, SX = 0, SY = A * b;
  while (SX < SY) {
    quad(s, cx, cy, X, Y, c, fill);
    X++, SX += B, E += CX, CX += B;
    if (2 * E + CY > 0) Y--, SY -= A, E += CY, CY += A;
  }
}

void ellipse(SDL_Surface *s, int cx, int cy, int a, int b, int colour) { ell(s, cx, cy, a, b, colour, false); }

void fillellipse(SDL_Surface *s, int cx, int cy, int a, int b, int colour) { ell(s, cx, cy, a, b, colour, true); }
