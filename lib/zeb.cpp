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
#include <limits>
#include <numeric>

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

// Reads from the wrapped stream and gives zeros past its end. SDL_image's PNG
// reader ignores short reads, so libpng would loop for ever on a truncated
// file; a zero chunk header it refuses at once.
static int zeroread(SDL_RWops *rw, void *p, int size, int n) {
  int got = SDL_RWread((SDL_RWops *)rw->hidden.unknown.data1, p, size, n);
  if (got < 0) got = 0;
  if (got < n) memset((Uint8 *)p + (size_t)got * size, 0, (size_t)(n - got) * size);
  return n;
}

// Seeks the wrapped stream.
static int zeroseek(SDL_RWops *rw, int offset, int whence) {
  return SDL_RWseek((SDL_RWops *)rw->hidden.unknown.data1, offset, whence);
}

// Closes the wrapped stream and frees the wrapper.
static int zeroclose(SDL_RWops *rw) {
  SDL_RWclose((SDL_RWops *)rw->hidden.unknown.data1);
  SDL_FreeRW(rw);
  return 0;
}

// The file as a stream for SDL_image, a PNG one behind zeroread.
static SDL_RWops *imagestream(const char *path) {
  SDL_RWops *f = SDL_RWFromFile(path, "rb");
  if (!f || !IMG_isPNG(f)) return f;
  SDL_RWops *rw = SDL_AllocRW();
  if (!rw) {
    SDL_RWclose(f);
    return NULL;
  }
  rw->seek = zeroseek;
  rw->read = zeroread;
  rw->write = NULL;
  rw->close = zeroclose;
  rw->hidden.unknown.data1 = f;
  return rw;
}

// Decodes an image and converts it to the screen's format; the decoded
// original is freed. Like IMG_Load, the extension names the type for the
// formats that have no signature.
SDL_Surface *surface_load(const char *path, int keyed) {
  if (!fileExists(path)) return NULL;
  SDL_RWops *rw = imagestream(path);
  if (!rw) return NULL;
  const char *ext = strrchr(path, '.');
  SDL_Surface *img = IMG_LoadTyped_RW(rw, 1, (char *)(ext ? ext + 1 : NULL));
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

// A little-endian unsigned field of n bytes.
static Uint32 le(const Uint8 *p, int n) {
  Uint32 v = 0;
  while (n--) v = v << 8 | p[n];
  return v;
}

// A big-endian unsigned field of n bytes.
static Uint32 be(const Uint8 *p, int n) {
  Uint32 v = 0;
  for (int i = 0; i < n; i++) v = v << 8 | p[i];
  return v;
}

// SDL 1.2's audio converter records one step per halving or doubling of the
// sample rate or channel count in a table of ten without a bound (without end
// for a rate or count of 0), and the mixer's loaders convert every file to the
// mixer's 44100 Hz stereo: a file declaring other than 1 or 2 channels, or a
// rate beyond 16 times the mixer's either way, would overrun it.
static int fmtok(Uint32 channels, Uint32 rate) {
  return channels >= 1 && channels <= 2 && rate >= 44100 / 16 && rate <= 44100 * 16;
}

// AIFF's 80-bit extended sample rate, decoded as SDL_mixer does in the range
// fmtok accepts; anything else reads 0.
static Uint32 aiffrate(const Uint8 *p) {
  return p[0] == 0x40 && p[1] <= 0x1c ? (Uint32)(p[2] << 23 | p[3] << 15 | p[4] << 7 | p[5] >> 1) >> (29 - p[1]) : 0;
}

// Every format chunk of a WAV ("fmt ", little-endian) or AIFF ("COMM",
// big-endian) file, its chunks walked as SDL's loaders walk them, unpadded.
// A WAV must also have a format chunk and after it the head of a "data"
// chunk inside the file, as SDL's loaders need: SDL_mixer's WAV music reader
// would otherwise look for data past the end for ever, or free twice.
static int chunksok(FILE *f, const Uint8 *h, long size) {
  int big = h[0] == 'F', fmt = big, data = big;
  long pos = !big && !memcmp(h + 4, "WAVE", 4) ? 8 : 12;
  Uint8 c[26];
  while (fseek(f, pos, SEEK_SET) == 0 && fread(c, 1, 8, f) == 8) {
    Uint32 len = big ? be(c + 4, 4) : le(c + 4, 4);
    if (!big && !memcmp(c, "data", 4)) {
      if (!fmt || len >= 0x80000000u) return 0;  // the music reader frees twice on a length past 2^31
      data = 1;
    }
    if (!memcmp(c, big ? "COMM" : "fmt ", 4)) {
      fmt = 1;
      if (len < (big ? 18u : 16u) || fread(c + 8, 1, 18, f) < (big ? 18u : 8u)) return 0;
      if (big ? !fmtok(be(c + 8, 2), aiffrate(c + 16)) : !fmtok(le(c + 10, 2), le(c + 12, 4))) return 0;
    }
    unsigned long long next = (unsigned long long)pos + 8 + len;
    if (next >= (unsigned long long)size) break;
    pos = (long)next;
  }
  return fmt && data;
}

// Every Vorbis identification header in an Ogg file: a chained stream has
// one per link, and the music player converts each link afresh.
static int vorbisok(FILE *f) {
  Uint8 b[4096];
  size_t have = 0, n, i;
  rewind(f);
  while ((n = fread(b + have, 1, sizeof b - have, f)) > 0) {
    for (have += n, i = 0; i + 16 <= have; i++)
      if (b[i] == 1 && !memcmp(b + i, "\x01vorbis", 7) && !fmtok(b[i + 11], le(b + i + 12, 4))) return 0;
    memmove(b, b + i, have - i);
    have -= i;
  }
  return 1;
}

// Every STREAMINFO block of a FLAC file, the first block among them: without
// one the loaders convert from a rate of 0. STREAMINFO holds 20 bits of rate
// and 3 of channels - 1 after 10 bytes of sizes.
static int flacok(FILE *f, long size) {
  Uint8 c[38];
  for (long pos = 4;;) {
    if (fseek(f, pos, SEEK_SET) || fread(c, 1, 4, f) < 4) return pos > 4;
    Uint32 len = be(c + 1, 3);
    if ((c[0] & 0x7f) == 0) {
      if (len != 34 || fread(c + 4, 1, 34, f) < 34) return 0;
      if (!fmtok((c[16] >> 1 & 7) + 1, c[14] << 12 | c[15] << 4 | c[16] >> 4)) return 0;
    } else if (pos == 4)
      return 0;
    pos += 4 + (long)len;
    if (c[0] & 0x80 || pos >= size) return 1;
  }
}

// Whether the audio file's declared formats are ones the mixer's loaders can
// convert (see fmtok); files of other types pass, except VOC: SDL_mixer
// 1.2's VOC reader divides by zero on a well-formed mono file with an
// extended block and writes past its buffer on malformed ones.
static int audiook(const char *path) {
  FILE *f = fopen(path, "rb");
  if (!f) return 0;
  Uint8 h[20] = {0};
  size_t n = fread(h, 1, sizeof h, f);
  long size = fseek(f, 0, SEEK_END) ? 0 : ftell(f);
  int ok = 1;
  if (n >= 12 && (!memcmp(h, "RIFF", 4) || !memcmp(h, "WAVE", 4) || !memcmp(h, "FORM", 4)))
    ok = chunksok(f, h, size);
  else if (n >= 4 && !memcmp(h, "OggS", 4))
    ok = vorbisok(f);
  else if (n >= 4 && !memcmp(h, "fLaC", 4))
    ok = flacok(f, size);
  else if (n >= 20 && !memcmp(h, "Creative Voice File\x1a", 20))
    ok = 0;
  fclose(f);
  return ok;
}

// Loads a sound effect; the mixer closes the stream.
Mix_Chunk *sound_load(const char *path) {
  if (!fileExists(path) || !audiook(path)) return NULL;
  SDL_RWops *rw = SDL_RWFromFile(path, "rb");
  return rw ? Mix_LoadWAV_RW(rw, 1) : NULL;
}

// Sets the channel volume and plays the effect with no time limit. The mixer
// indexes its channel table with any channel below -1, so those do nothing;
// channels past the table it ignores itself.
void sound_play(Mix_Chunk *effect, int channel, int volume, int loops) {
  if (channel < -1) return;
  Mix_Volume(channel, volume);
  Mix_PlayChannelTimed(channel, effect, loops, -1);
}

// Frees a sound effect.
void sound_destroy(Mix_Chunk *effect) {
  if (effect) Mix_FreeChunk(effect);
}

// Loads the music track, or sets it to null.
void music_load(const char *path) { music = fileExists(path) && audiook(path) ? Mix_LoadMUS(path) : NULL; }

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

// Sets n pixels from p, four at a time once p is 8-byte aligned.
static inline void fill(Uint16 *p, ll n, Uint16 c) {
  typedef uint64_t __attribute__((may_alias)) quad;
  for (; n > 0 && ((uintptr_t)p & 7); n--) *p++ = c;
  for (uint64_t q = c * 0x0001000100010001ull; n >= 4; n -= 4, p += 4) *(quad *)p = q;
  for (; n > 0; n--) *p++ = c;
}

// Sets (x + k, y) for 0 <= k < n: the same pixels as n single plots.
static inline void run(SDL_Surface *s, ll x, ll y, ll n, int c) {
  if (y < 0 || y >= s->h) return;
  ll a = x < 0 ? 0 : x, b = x + n < s->w ? x + n : s->w;
  if (a < b) fill(row(s, y) + a, b - a, (Uint16)c);
}

// Sets (x, y + k) for 0 <= k < n.
static inline void vrun(SDL_Surface *s, ll x, ll y, ll n, int c) {
  if (x < 0 || x >= s->w) return;
  ll a = y < 0 ? 0 : y, b = y + n < s->h ? y + n : s->h;
  ll pitch = s->pitch;  // read once: a pixel store might alias it
  if (a < b)
    for (Uint8 *p = (Uint8 *)(row(s, a) + x), *end = p + (b - a) * pitch; p != end; p += pitch) *(Uint16 *)p = (Uint16)c;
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
// below 2^33, so the result fits a long long. The sum truncated as a double
// is its floor or one above (floorl and a long double to integer conversion
// would change the rounding mode twice, which is slow).
static inline ll offset(real v) {
  real t = v + (real)0.5;
  ll n = (ll)(double)t;
  return n - ((real)n > t);
}

// The lowest and highest step of [a, b] (either order) that lands in [0, n).
static inline bool span(ll a, ll b, int n, ll *lo, ll *hi) {
  *lo = a < b ? a : b;
  *hi = a < b ? b : a;
  if (*lo < 0) *lo = 0;
  if (*hi > n - 1) *hi = n - 1;
  return *lo <= *hi;
}

// The offset on the minor axis at step k from the first end, as the line's
// floating-point arithmetic gives it.
static inline ll off(double slope, bool xmajor, ll k) {
  return xmajor ? offset((real)slope * (real)k) : offset((real)k / (real)slope);
}

// The first step in [a, b] whose minor coordinate q1 + off, times sign,
// reaches lim; b + 1 if none. The offset is monotonic in k (every rounding
// step is), so the steps that land on the surface form one interval.
static ll first(ll a, ll b, double slope, bool xmajor, ll q1, int sign, ll lim) {
  for (b++; a < b;) {
    ll k = a + (b - a) / 2;
    if (sign * (q1 + off(slope, xmajor, k)) >= lim) b = k;
    else a = k + 1;
  }
  return a;
}

// The floor q of (A k + B) / C and its remainder r, from a guess one off at
// most. The sum wraps in 64 bits, but its true value, within [-C, 2C), fits.
static inline ll exact(ll A, ll B, ll C, ll k, ll q, ll *r) {
  typedef unsigned long long u;
  *r = (ll)((u)A * (u)k + (u)B - (u)q * (u)C);
  for (; *r < 0; q--) *r += C;
  for (; *r >= C; q++) *r -= C;
  return q;
}

// One step of a line's walk: the pixel moves along, the remainder grows by
// A, and the pixel moves across too when the remainder passes C.
static inline void advance(ll *r, ll *at, ll A, ll C, ll step, ll across) {
  *at += step, *r += A;
  if (*r >= C) *r -= C, *at += across;
}

// Sets the pixel of step k where off() puts it.
static inline void dot(Uint8 *px, double slope, bool xmajor, ll p1, ll q1, ll k, ll major, ll across, int c) {
  *(Uint16 *)(px + (p1 + k) * major + (q1 + off(slope, xmajor, k)) * across) = (Uint16)c;
}

// One pixel per step along the major axis; the offset on the other axis is
// the exact offset rounded half up. dx and dy are formed in 64 bits, so ends
// anywhere in the int range give the true line. Only the steps that land on
// the surface are walked: the major axis is clipped first, then the minor one
// by bisection on the same offsets (a line with both ends on the surface
// needs neither).
//
// The true offset plus one half is (A k + B) / C, with C = 2 max(|dx|, |dy|);
// its floor and remainder r are stepped as integers. For lines up to 2^20
// long the floating-point offset lies within 2^-31 of the true one, while a
// true value that is not whole lies 1 / C or more from the next whole number:
// there both floors agree. Where the true value is whole (r = 0: exact halves)
// the rounding of the slope decides, so those pixels come from off(), in a
// second pass.
void line(SDL_Surface *s, int x1, int y1, int x2, int y2, int colour) {
  if (!ok16(s)) return;
  ll dx = (ll)x2 - x1, dy = (ll)y2 - y1, lo, hi;
  if (dx == 0 && dy == 0) {
    put(s, x1, y1, colour);
    return;
  }
  bool xmajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  ll p1 = xmajor ? x1 : y1, q1 = xmajor ? y1 : x1, m = xmajor ? s->h : s->w;
  ll d = xmajor ? dx : dy, e = xmajor ? dy : dx, ka = d < 0 ? d : 0, kb = d < 0 ? 0 : d;
  ll qa = d < 0 ? e : 0, qb = d < 0 ? 0 : e;  // the offsets at the ends
  double slope = 0;
  bool inside = x1 >= 0 && x1 < s->w && x2 >= 0 && x2 < s->w && y1 >= 0 && y1 < s->h && y2 >= 0 && y2 < s->h;
  if (!inside) {
    // The offsets run monotonically from 0 to e, so the ends' box holds the line.
    if ((x1 < 0 && x2 < 0) || (x1 >= s->w && x2 >= s->w) || (y1 < 0 && y2 < 0) || (y1 >= s->h && y2 >= s->h)) return;
    slope = (double)((real)dy / (real)dx);
    if (!span(p1, p1 + d, xmajor ? s->w : s->h, &lo, &hi)) return;
    ka = lo - p1, kb = hi - p1, qa = off(slope, xmajor, ka), qb = off(slope, xmajor, kb);
    if (q1 + qa < 0 || q1 + qa >= m || q1 + qb < 0 || q1 + qb >= m) {
      int sign = slope < 0 ? -1 : 1;
      ka = first(ka, kb, slope, xmajor, q1, sign, sign > 0 ? 0 : 1 - m);
      kb = first(ka, kb, slope, xmajor, q1, sign, sign > 0 ? m : 1) - 1;
      if (ka > kb) return;
      qa = off(slope, xmajor, ka), qb = off(slope, xmajor, kb);
    }
  }
  ll major = xmajor ? 2 : s->pitch, across = xmajor ? s->pitch : 2;
  Uint8 *px = (Uint8 *)s->pixels;

  // Walk towards a growing offset (A >= 0) from the floor at that end. Both
  // ends' true floors on the surface keep every pixel of the walk on it.
  ll B = d < 0 ? -d : d, C = 2 * B, A = d < 0 ? -2 * e : 2 * e, dir = A < 0 ? -1 : 1, r, rb;
  ll k = dir > 0 ? ka : kb, n = kb - ka, q = exact(A, B, C, k, dir > 0 ? qa : qb, &r);
  ll qe = exact(A, B, C, dir > 0 ? kb : ka, dir > 0 ? qb : qa, &rb);
  if (B > 1 << 20 || q1 + q < 0 || q1 + qe >= m) {
    for (k = ka; k <= kb; k++) dot(px, slope, xmajor, p1, q1, k, major, across, colour);
    return;
  }
  // Whole true values (r = 0) come at k = P/2 modulo P, P = max / gcd(max,
  // other), when P is even, that is when max has more factors 2 than the
  // other: for 2 e k = max modulo 2 max gives e' k = P/2 modulo P with
  // e' = e / g odd. The walk leaves those steps to off(), unless the float
  // arithmetic is exact there: along x when the slope e / max = e' / P is a
  // double exactly (P a power of two: the odd part of max divides e), along y
  // when it is a whole number (|dx| divides dy); then it gives the true value.
  ll ae = e < 0 ? -e : e, P = 1, i = 0, near = n + 1;
  unsigned z = (unsigned)__builtin_ctzll((unsigned long long)B);
  if (ae && z > (unsigned)__builtin_ctzll((unsigned long long)ae) && (xmajor ? ae % (B >> z) : B % ae)) {
    P = B / std::gcd((unsigned)B, (unsigned)ae);
    near = (P / 2 - k) * dir % P;
    near += near < 0 ? P : 0;
  }
  A *= dir;
  ll at = (p1 + k) * major + (q1 + q) * across, step = major * dir;
  for (ll hit = near;; hit += P) {
    for (ll j = (hit < n + 1 ? hit : n + 1) - i; j > 0; j--, i++) {
      *(Uint16 *)(px + at) = (Uint16)colour;
      advance(&r, &at, A, C, step, across);
    }
    if (i > n) break;
    advance(&r, &at, A, C, step, across), i++;
  }
  if (near <= n && inside) slope = (double)((real)dy / (real)dx);
  for (i = near; i <= n; i += P) dot(px, slope, xmajor, p1, q1, k + i * dir, major, across, colour);
}

// ===================== circles and ellipses =====================

// Cuts a value to a signed 16-bit counter.
static inline int16_t w16(unsigned v) { return (int16_t)(uint16_t)v; }

// A filled shape is the union of runs cx - m .. cx + m, so each row ends up
// covering its widest run: the filled forms note the widest half-width of
// every row they may reach, in a table of up to ROWS rows from row y0, then
// draw each row once. Where more rows are reachable (a taller surface) the
// runs are drawn as they come.
static const int ROWS = 2048;

// Notes the run cx - m .. cx + m of row y: widens its table entry, or draws
// it without a table.
static inline void mark(SDL_Surface *s, int *w, ll y0, ll n, ll cx, ll y, ll m, int c) {
  if (!w) run(s, cx - m, y, 2 * m + 1, c);
  else if (y >= y0 && y < y0 + n && m > w[y - y0]) w[y - y0] = (int)m;
}

// The table for rows y0 .. y1 of the surface, all empty (-1); null if the
// rows do not fit it.
static inline int *table(int *w, ll y0, ll y1) {
  if (y1 - y0 >= ROWS) return NULL;
  for (ll y = y0; y <= y1; y++) w[y - y0] = -1;
  return w;
}

// Draws the noted rows.
static inline void rows(SDL_Surface *s, int *w, ll y0, ll n, ll cx, int c) {
  for (ll i = 0; w && i < n; i++)
    if (w[i] >= 0) run(s, cx - w[i], y0 + i, 2 * (ll)w[i] + 1, c);
}

// The four points of a circle or ellipse step mirrored about the centre, or
// the two runs between them. Forced inline: called from four loops, GCC
// would otherwise make it a call per step, half again the circle's time.
static inline __attribute__((always_inline)) void quad(SDL_Surface *s, int *w, ll y0, ll n, int cx, int cy, ll X, ll Y, int c, bool fill) {
  if (fill) {
    mark(s, w, y0, n, cx, cy + Y, X, c);
    mark(s, w, y0, n, cx, cy - Y, X, c);
  } else {
    put(s, cx + X, cy + Y, c);
    put(s, cx + X, cy - Y, c);
    put(s, cx - X, cy + Y, c);
    put(s, cx - X, cy - Y, c);
  }
}

// Bresenham's circle with 16-bit counters that wrap; v runs one below the
// textbook y, so the extreme pixels lie at r - 1. Filled, each step notes the
// four runs between its mirrored points instead of the eight points.
//
// No pixel lies more than R from the centre on either axis: the counters
// stay within 32768 in size, and for a radius of 1 to 32767 (modulo 65536)
// 0 <= u <= v <= r - 1 at every step (u + 1 and v - 1 cannot wrap while
// 0 <= u <= v < 32767). So a circle whose square misses the surface is
// skipped.
static void circ(SDL_Surface *s, int cx, int cy, int r, int c, bool fill) {
  if (!ok16(s)) return;
  unsigned ur = (unsigned)r, r16 = ur & 0xFFFF;
  int16_t u = 0, v = w16(ur - 1u), d = w16(3u - 2u * ur), p = w16(10u - 4u * ur), q = 6;
  ll R = r16 >= 1 && r16 <= 32767 ? r16 - 1 : 32768;
  if (v < 0 || (ll)cx + R < 0 || (ll)cx - R >= s->w || (ll)cy + R < 0 || (ll)cy - R >= s->h) return;
  int buf[ROWS], *w = NULL;
  ll y0 = (ll)cy - R < 0 ? 0 : (ll)cy - R, y1 = (ll)cy + R < s->h ? (ll)cy + R : s->h - 1, n = y1 - y0 + 1;
  if (fill) w = table(buf, y0, y1);
  while (u <= v) {
    quad(s, w, y0, n, cx, cy, u, v, c, fill);
    quad(s, w, y0, n, cx, cy, v, u, c, fill);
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
  rows(s, w, y0, n, cx, c);
}

void circle(SDL_Surface *s, int cx, int cy, int r, int colour) { circ(s, cx, cy, r, colour, false); }

void fillcircle(SDL_Surface *s, int cx, int cy, int r, int colour) { circ(s, cx, cy, r, colour, true); }

// Radii up to this magnitude are drawn exactly; 64-bit counters hold every
// intermediate value there (the 32-bit ones of the classic form hold up to
// 700). Larger radii draw nothing.
static const ll ELLMAX = 65536;

// True when the box cx +- X, cy +- Y reaches the surface.
static inline bool meets(SDL_Surface *s, ll cx, ll cy, ll X, ll Y) {
  return cx + X >= 0 && cx - X < s->w && cy + Y >= 0 && cy - Y < s->h;
}

// Two-region midpoint ellipse: the first region steps rows near the left and
// right ends, the second steps columns near the top and bottom.
//
// In the first region SX = B (X + 1) and SY = A Y, so SX > SY keeps
// 0 <= X <= a - 1 and 0 <= Y < b^2 / a; in the second SX = B X and
// SY = A (Y + 1), so 0 <= Y <= b - 1 and 0 <= X < a^2 / b. A region whose
// box misses the surface is skipped (it runs only for a > 0, b != 0 and
// b > 0, a != 0 respectively).
static void ell(SDL_Surface *s, int cx, int cy, int ra, int rb, int c, bool fill) {
  if (!ok16(s) || ra > ELLMAX || ra < -ELLMAX || rb > ELLMAX || rb < -ELLMAX) return;
  ll a = ra, b = rb, A = 2 * a * a, B = 2 * b * b;
  bool one = a > 0 && b != 0, two = b > 0 && a != 0;
  ll X1 = a - 1, Y1 = one ? (b * b - 1) / a : 0, Y2 = b - 1, X2 = two ? (a * a - 1) / b : 0;
  one = one && meets(s, cx, cy, X1, Y1), two = two && meets(s, cx, cy, X2, Y2);
  if (!one && !two) return;
  ll Y = one && Y1 > Y2 ? Y1 : Y2, top = cy - Y < 0 ? 0 : cy - Y, bottom = cy + Y < s->h ? cy + Y : s->h - 1;
  ll n = bottom - top + 1;
  int buf[ROWS], *w = fill ? table(buf, top, bottom) : NULL;
  ll X = a - 1, CX = b * b * (1 - 2 * a), CY = a * a, E = 0, SX = B * a, SY = 0;
  for (Y = 0; one && SX > SY;) {
    quad(s, w, top, n, cx, cy, X, Y, c, fill);
    Y++, SY += A, E += CY, CY += A;
    if (2 * E + CX > 0) X--, SX -= B, E += CX, CX += B;
  }
  X = 0, Y = b - 1, CX = b * b, CY = a * a * (1 - 2 * b), E = 0, SX = 0, SY = A * b;
  while (two && SX < SY) {
    quad(s, w, top, n, cx, cy, X, Y, c, fill);
    X++, SX += B, E += CX, CX += B;
    if (2 * E + CY > 0) Y--, SY -= A, E += CY, CY += A;
  }
  rows(s, w, top, n, cx, c);
}

void ellipse(SDL_Surface *s, int cx, int cy, int a, int b, int colour) { ell(s, cx, cy, a, b, colour, false); }

void fillellipse(SDL_Surface *s, int cx, int cy, int a, int b, int colour) { ell(s, cx, cy, a, b, colour, true); }
