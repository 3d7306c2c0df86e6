// The web's pixel sets: the same drawing calls, blits, keyed pastes, fills,
// images and labels, from the same seeds, on the desktop and on the web, and
// a hash of the surface after every step. Built twice: for the desktop in
// the host build (pixels_desktop), where every drawing call is also drawn by
// the reference drawing of tests/oracle.cpp and must agree with it, and for
// the web (pixels_web, a page of the web build's site). tests/web/pixels.sh
// runs the desktop's to write its hashes next to the page, and the page in
// headless Chromium, which reads them and compares every step.
//
//   pixels_desktop <data folder>              each set's name on a line, then
//                                             each step's hash on one
//   pixels_desktop <data folder> <set> <step> that step's surface, a row a line
//   (web) the page reads pixels.ref, checks every step and ends with status 0
//         when all agree; for the first few steps that differ it prints the
//         call and its own surface, as pixels_desktop prints it.
//
// The data folder holds images.txt (the image files, one name a line), the
// files it names and the font.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "support/random.h"
#include "support/shape.h"
#include "zeb.h"
#ifdef ZEB_WEB
#include <emscripten.h>
#else
#include "oracle.h"
#include "support/start.h"
#endif

using namespace rnd;

namespace {

// What this run does at each step.
enum Mode { PRINT, AT, CHECK } mode;
std::string folder;             // the data folder, ending in /
std::string atset;              // AT: the step to print
long atstep;
const char *ref;                // CHECK: the desktop's lines, the next one first
std::string inset;              // the set being run
long steps;
long differ;
bool done;                      // AT: printed

// A hash (FNV-1a over 64-bit words and the tail's bytes) of the rows'
// pixels, their padding left out, with the size.
uint64_t hash(SDL_Surface *s) {
  uint64_t h = 1469598103934665603ull ^ (uint64_t)s->w << 32 ^ (uint64_t)s->h;
  int bytes = s->w * s->format->BytesPerPixel;
  for (int y = 0; s->pixels && y < s->h; y++) {
    const Uint8 *p = (const Uint8 *)s->pixels + y * s->pitch;
    int i = 0;
    for (; i + 8 <= bytes; i += 8) {
      uint64_t v;
      memcpy(&v, p + i, 8);
      h = (h ^ v) * 1099511628211ull;
    }
    for (; i < bytes; i++) h = (h ^ p[i]) * 1099511628211ull;
  }
  return h;
}

// The surface, a row a line, each pixel in hex.
void dump(const char *tag, SDL_Surface *s) {
  int n = s->format->BytesPerPixel;
  for (int y = 0; y < s->h; y++) {
    std::string line = tag;
    char buf[8];
    for (int x = 0; x < s->w; x++) {
      const Uint8 *p = (const Uint8 *)s->pixels + y * s->pitch + x * n;
      snprintf(buf, sizeof buf, " %x", n == 1 ? p[0] : p[0] | p[1] << 8);
      line += buf;
    }
    printf("%s\n", line.c_str());
  }
}

// The desktop's next line (CHECK), or "" at the end.
std::string refline() {
  const char *end = strchr(ref, '\n');
  if (!end) end = ref + strlen(ref);
  std::string line(ref, end);
  ref = *end ? end + 1 : end;
  return line;
}

// After step k of the set: the surface as it is now, and what the step did
// (only asked for when it is printed).
void step(const char *set, long k, SDL_Surface *s, const std::function<std::string()> &what) {
  steps++;
  bool first = inset != set;
  inset = set;
  if (mode == PRINT) {
    if (first) printf("set %s\n", set);
    printf("%016llx\n", (unsigned long long)hash(s));
  } else if (mode == AT) {
    if (!done && atset == set && atstep == k) dump("desktop", s), done = true;
  } else {
    if (first && refline() != std::string("set ") + set) {
      printf("the set %s is not the desktop's next one\n", set);
      exit(1);
    }
    char mine[20];
    snprintf(mine, sizeof mine, "%016llx", (unsigned long long)hash(s));
    if (refline() == mine) return;
    if (++differ <= 3) {
      printf("%s step %ld, %s: the surface differs from the desktop's\n", set, k, what().c_str());
      dump("web", s);
    }
  }
}

#ifndef ZEB_WEB
// The desktop's check that the library drew what the reference drew.
void agree(SDL_Surface *lib, SDL_Surface *ref, const char *set, long k, const Shape &sh) {
  if (same(lib, ref)) return;
  fprintf(stderr, "%s step %ld: %s draws otherwise than the reference drawing\n", set, k, str(sh).c_str());
  exit(1);
}
#endif

// A zeroed w x h surface of the screen's depth, keyed or not.
SDL_Surface *made(int w, int h, int keyed) {
  SDL_Surface *s = surface_create(w, h, keyed);
  if (!s) {
    fprintf(stderr, "no %dx%d surface: %s\n", w, h, SDL_GetError());
    exit(1);
  }
  return s;
}

// The surface filled with random pixels of the generator's.
void noise(SDL_Surface *s) {
  for (int y = 0; y < s->h; y++)
    for (int x = 0; x < s->w; x++) plot(s, x, y, (int)(rng() & 0xFFFF));
}

// count shapes of the operations on each of the desktop tests' surface
// sizes (a tenth of them on the large one), after a random background; the
// reference drawing checks each of them on the desktop. Fast: count shapes
// on one 64 x 48 surface, unchecked here (the million lines, the 200,000
// circles and ellipses: the desktop's drawing is checked against the
// reference by its own tests, test_diff and test_proofs).
void shapes(const char *set, std::initializer_list<Op> ops, int count, unsigned seed, bool fast = false) {
  rng.seed(seed);
  long k = 0;
  for (auto size : {std::pair{1, 1}, {7, 5}, {33, 17}, {2, 9}, {320, 240}, {64, 48}}) {
    int w = size.first;
    int h = size.second;
    if (fast != (w == 64)) continue;
    SDL_Surface *s = made(w, h, 0);
    noise(s);
#ifndef ZEB_WEB
    Surf ref = surf16(w, h);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) ora::plot(ref.get(), x, y, point(s, x, y));
#endif
    int rounds = w * h > 1000 && !fast ? count / 10 : count;
    for (int i = 0; i < rounds; i++, k++) {
      Op op = ops.begin()[rng() % ops.size()];
      Shape sh = shape(op, w, h);
      int c = (int)(uint32_t)rng();
      lib_draw(s, sh, c);
#ifndef ZEB_WEB
      if (!fast) {
        ora_draw(ref.get(), sh, c);
        agree(s, ref.get(), set, k, sh);
      }
#endif
      step(set, k, s, [&] { return str(sh) + " on " + std::to_string(w) + "x" + std::to_string(h); });
    }
    surface_destroy(s);
  }
}

// Every exact half of every line up to 2^11 long, every sign and both axes,
// drawn through a window of the half's two candidate pixels (as
// tests/test_proofs.cpp does): one step per length, the window after each
// half folded into one hash.
void halves() {
  SDL_Surface *flat = made(1, 2, 0);
  SDL_Surface *steep = made(2, 1, 0);
  SDL_Surface *sum = made(64, 1, 0);
  for (int B = 2; B <= 2048; B++) {
    int n = 0;
    for (int a = 1; a < B; a++) {
      if (__builtin_ctz(B) <= __builtin_ctz(a)) continue;
      int P = B / std::gcd(B, a);
      for (int axis = 0; axis < 2; axis++)
        for (int sd : {1, -1})
          for (int se : {1, -1})
            for (int t = P / 2; t <= B; t += P) {
              int d = sd * B;
              int e = se * a;
              int dx = axis ? e : d;
              int dy = axis ? d : e;
              int N = (int)((2LL * e * t + B) / (2LL * B));
              int p1 = -sd * t;
              int q1 = 1 - N;
              SDL_Surface *s = axis ? steep : flat;
              plot(s, 0, 0, 0), plot(s, axis, !axis, 0);
              if (axis) line(s, q1, p1, q1 + dx, p1 + dy, 1);
              else line(s, p1, q1, p1 + dx, q1 + dy, 1);
              int bit = point(s, 0, 0) | point(s, axis, !axis) << 1;
              plot(sum, n % 64, 0, point(sum, n % 64, 0) * 4 + bit);
              n++;
            }
    }
    step("halves", B, sum, [&] { return "the exact halves of the lines " + std::to_string(B) + " long"; });
  }
  surface_destroy(flat);
  surface_destroy(steep);
  surface_destroy(sum);
}

// Lines up to 2^31 - 1 long across the surface, aimed at a pixel near it,
// half of them with slopes a / b, b even, that have exact halves all along.
void longlines() {
  rng.seed(10);
  long k = 0;
  for (auto size : {std::pair{7, 5}, {33, 17}, {320, 240}}) {
    int w = size.first;
    int h = size.second;
    SDL_Surface *s = made(w, h, 0);
    for (int i = 0; i < 4000; i++) {
      bool steep = rng() % 2;
      int n = steep ? h : w;
      int nq = steep ? w : h;
      long long e = pick(1 << 20, INT_MAX);
      long long d = pick(-(e - steep), e - steep);
      if (rng() % 2) {
        int b = 2 * pick(1, 8);
        int a = pick(1 - b, b - 1);
        int times = pick(1 << 16, INT_MAX / b);
        e = (long long)b * times, d = (long long)a * times;
      }
      long long p0 = pick(-2, n + 1);
      long long p1 = p0 - pick(0, e);
      long long q0 = pick(-3, nq + 2);
      __int128 num = (__int128)d * (p0 - p1);
      long long q1 = q0 - (long long)((num + (num < 0 ? -e / 2 : e / 2)) / e);
      long long p2 = p1 + e;
      long long q2 = q1 + d;
      if (p1 < INT_MIN || p2 > INT_MAX || std::min(q1, q2) < INT_MIN || std::max(q1, q2) > INT_MAX) continue;
      if (rng() % 2) std::swap(p1, p2), std::swap(q1, q2);
      Shape sh = {LINE, {(int)(steep ? q1 : p1), (int)(steep ? p1 : q1), (int)(steep ? q2 : p2), (int)(steep ? p2 : q2)}};
      lib_draw(s, sh, (int)(uint32_t)rng());
      step("long", k++, s, [&] { return str(sh) + " on " + std::to_string(w) + "x" + std::to_string(h); });
    }
    surface_destroy(s);
  }
}

// Lines 2^17 to 2^31 long with an exact half at their middle (x = N - 1/2,
// N above 2^14) where the slope, a double, is below the true one by only
// D / (B 2^53), D = 2..6: the product at the half then falls short of x by
// D 2^-54, less than half a step of a 64-bit significand there, so the
// desktop's x87 rounds it up to x and draws the half at N, where a wider
// float (wasm's 128-bit long double) keeps it below and draws N - 1. Each line is aimed so that its
// half is pixel (32, 24) of a 64 x 48 surface; lengths up to 2^20 take the
// walk's floating-point decision, longer ones the floating-point offset at
// every step. The construction: B = 2c (c odd), D = 2d, M (the slope's
// significand, 2^52 <= M < 2^53) with M c + d = 0 mod 2^52, e = (M B + D) /
// 2^53, kept when e is odd (so B / gcd(B, e) is even).
void tiny() {
  rng.seed(14);
  SDL_Surface *s = made(64, 48, 0);
  long k = 0;
  long wider = 0;
  while (k < 2000) {
    long long c = 2 * (long long)pick(k % 2 ? 1 << 19 : 1 << 15, k % 2 ? (1 << 29) - 1 : (1 << 18) - 1) + 1;
    long long d = pick(1, 3);
    unsigned long long inv = 1;  // c^-1 mod 2^64, by Newton's steps
    for (int i = 0; i < 6; i++) inv *= 2 - (unsigned long long)c * inv;
    unsigned long long mask = (1ull << 52) - 1;
    unsigned long long M = ((0 - (unsigned long long)d * inv) & mask) | 1ull << 52;
    unsigned __int128 num = (unsigned __int128)M * (unsigned long long)(2 * c) + (unsigned long long)(2 * d);
    long long e = (long long)(num >> 53);
    if ((num & ((1ull << 53) - 1)) || !(e & 1)) continue;
    long long B = 2 * c;
    long long N = (e + 1) / 2;
    Shape sh = {LINE, {(int)(32 - c), (int)(24 - N), (int)(32 - c + B), (int)(24 - N + e)}};
#ifndef ZEB_WEB
    // Where a 113-bit float would put the half: one row up, on every line.
    __float128 y = (__float128)((double)M / 9007199254740992.0) * (__float128)c + (__float128)0.5;
    wider += (long long)y == N - 1;
#endif
    cls(s, 0);
    lib_draw(s, sh, 0xFFFF);
#ifndef ZEB_WEB
    if (!point(s, 32, 24) || point(s, 32, 23)) {
      fprintf(stderr, "tiny: %s does not draw its half at (32, 24)\n", str(sh).c_str());
      exit(1);
    }
#endif
    step("tiny", k++, s, [&] { return str(sh) + " on 64x48"; });
  }
#ifndef ZEB_WEB
  if (wider != k) {
    fprintf(stderr, "tiny: only %ld of %ld lines tell the desktop's rounding from a wider float's\n", wider, k);
    exit(1);
  }
#endif
  (void)wider;
  surface_destroy(s);
}

// Fills: bar and cls with hostile arguments, on surfaces of 2 bytes per
// pixel and on a label's of 1.
void fills() {
  rng.seed(11);
  SDL_Surface *label = text("fill me", 20, rgb(255, 255, 255));
  SDL_Surface *s = made(64, 48, 0);
  for (long k = 0; k < 20000; k++) {
    SDL_Surface *d = rng() % 4 ? s : label;
    int a[4] = {coord(d->w), coord(d->h), size(d->w), size(d->h)};
    int c = (int)(uint32_t)rng();
    if (rng() % 50) bar(d, a[0], a[1], a[2], a[3], c);
    else cls(d, c);
    step("fills", k, d, [&] {
      return std::string(d == label ? "on the label, " : "") + "bar(" + std::to_string(a[0]) + ", " + std::to_string(a[1]) +
             ", " + std::to_string(a[2]) + ", " + std::to_string(a[3]) + ") or cls";
    });
  }
  surface_destroy(s);
  surface_destroy(label);
}

// Blits: paste and blt of random, keyed or plain sources (labels among
// them) onto a surface, and of plain ones onto themselves, with hostile
// corners and sizes; with flips, from another seed, paste_flip and
// blt_flip in their place, each flip a quarter of the time. A keyed surface
// is never a destination here: after its first blit the classic SDL 1.2
// keeps it run-length encoded, its pixels gone until it is locked, and
// sdl12-compat and the web keep its pixels (README.md, docs/API.md).
void blits(bool flips) {
  const char *set = flips ? "flips" : "blits";
  rng.seed(flips ? 16 : 12);
  SDL_Surface *dst = made(64, 48, 0);
  noise(dst);
  std::vector<SDL_Surface *> src;
  for (int i = 0; i < 6; i++) {
    int w = pick(1, 40);  // one call a statement: the same order on every compiler
    int h = pick(1, 30);
    SDL_Surface *s = made(w, h, i % 2);
    noise(s);
    for (int j = 0; j < 40; j++) {  // some black to key out
      int x = pick(0, w - 1);
      int y = pick(0, h - 1);
      plot(s, x, y, 0);
    }
    src.push_back(s);
  }
  src.push_back(text("keyed label", 14, rgb(200, 100, 50)));
  src.push_back(text("Kj", 40, rgb(0, 255, 0)));
  for (long k = 0; k < 40000; k++) {
    SDL_Surface *s = src[rng() % src.size()];
    bool self = rng() % 8 == 0 && s->format->BytesPerPixel == 2 && !(s->flags & SDL_SRCCOLORKEY);
    SDL_Surface *d = self ? s : dst;
    int x = coord(d->w);
    int y = coord(d->h);
    bool all = rng() % 2;
    int r[4] = {coord(s->w), coord(s->h), size(s->w), size(s->h)};
    int flip = flips ? (int)(rng() % 8) : 0;  // bit 2, which the flips ignore, half of the time
    if (all && flips) zeb_paste_flip(d, x, y, s, flip);
    else if (all) paste(d, x, y, s);
    else if (flips) zeb_blt_flip(d, x, y, s, r[0], r[1], r[2], r[3], flip);
    else blt(d, x, y, s, r[0], r[1], r[2], r[3]);
    step(set, k, d, [&] {
      std::string at = std::to_string(x) + ", " + std::to_string(y);
      std::string from = std::to_string(s->w) + "x" + std::to_string(s->h) + (s->flags & SDL_SRCCOLORKEY ? " keyed" : "");
      return (all ? "paste at " + at : "blt at " + at + " of " + std::to_string(r[0]) + ", " + std::to_string(r[1]) + ", " +
                                           std::to_string(r[2]) + ", " + std::to_string(r[3])) +
             " from a " + from + " surface" + (self ? " onto itself" : "") + ", flip " + std::to_string(flip);
    });
  }
  for (SDL_Surface *s : src) surface_destroy(s);
  surface_destroy(dst);
}

// Brings back (on) and lets go of (off) a keyed surface's pixels on the
// desktop, where the classic SDL keeps one that has been blitted run-length
// encoded, its pixels gone while it is not locked; the web's keep theirs.
void shown(SDL_Surface *s, bool on) {
#ifndef ZEB_WEB
  if (on) SDL_LockSurface(s);
  else SDL_UnlockSurface(s);
#else
  (void)s, (void)on;
#endif
}

// Keyed blits of rows of every length about the web's steps of 8 pixels,
// from a table of widths (16-bit wraps and oversized ones among them), a
// third of them onto the keyed surface itself: from a keyed surface of noise
// and runs of black, now and then made anew, at corners near the
// destination's edges and rectangles near the source's (spot). The desktop
// checks each blit against the reference drawing.
void keyed() {
  rng.seed(17);
  static const int widths[] = {1, 2, 3, 7, 8, 9, 15, 16, 17, 23, 24, 25, 33, 47, 48, 60, -1, 65536 + 12};
  SDL_Surface *src = made(48, 20, 1);
  SDL_Surface *dst = made(64, 48, 0);
  noise(dst);
  long k = 0;
  for (int w : widths) {
    shown(src, true);
    noise(src);
    for (int j = 0; j < 12; j++) {
      int x = pick(0, 47);
      int y = pick(0, 19);
      hline(src, x, y, pick(1, 20), 0);
    }
    shown(src, false);
    for (int i = 0; i < 30; i++, k++) {
      SDL_Surface *d = i % 3 ? dst : src;
      int n = std::min((int)(Uint16)w, 48);
      int h = pick(1, 8);
      int sx = spot(rng, n, 0, 48);
      int sy = spot(rng, h, 0, 20);
      int x = spot(rng, n, 0, d->w);
      int y = spot(rng, h, 0, d->h);
      Shape sh = i % 10 == 9 ? Shape{PASTE, {x, y}} : Shape{BLT, {x, y, sx, sy, w, h}};
#ifndef ZEB_WEB
      shown(src, true);
      Surf ref = surf16(d->w, d->h);
      Surf twin = surf16(48, 20);
      for (int v = 0; v < d->h; v++)
        for (int u = 0; u < d->w; u++) ora::plot(ref.get(), u, v, point(d, u, v));
      for (int v = 0; v < 20; v++)
        for (int u = 0; u < 48; u++) ora::plot(twin.get(), u, v, point(src, u, v));
      shown(src, false);
#endif
      lib_draw(d, sh, 0, src);
      shown(d, true);
#ifndef ZEB_WEB
      ora_blit(ref.get(), sh, twin.get(), true);
      agree(d, ref.get(), "keyed", k, sh);
#endif
      step("keyed", k, d, [&] {
        return str(sh) + (d == src ? " of the keyed 48x20 surface onto itself" : " from the keyed 48x20 surface onto 64x48");
      });
      shown(d, false);
    }
  }
  surface_destroy(src);
  surface_destroy(dst);
}

// Each image of images.txt loaded plain and keyed, then pasted keyed onto a
// surface of noise; a file that does not load is a surface of 0 x 0.
void images() {
  FILE *f = fopen((folder + "images.txt").c_str(), "r");
  if (!f) {
    fprintf(stderr, "no %simages.txt\n", folder.c_str());
    exit(1);
  }
  char name[256];
  long k = 0;
  rng.seed(13);
  SDL_Surface *none = made(0, 0, 0);
  SDL_Surface *under = made(80, 60, 0);
  while (fscanf(f, "%255s", name) == 1) {
    std::string path = folder + name;
    for (int keyed = 0; keyed < 2; keyed++) {
      SDL_Surface *s = surface_load(path.c_str(), keyed);
      step("images", k++, s ? s : none, [&] { return std::string(name) + (keyed ? " keyed" : ""); });
      noise(under);
      if (s) paste(under, -3, 2, s);
      step("images", k++, under, [&] { return std::string(name) + (keyed ? " keyed" : "") + ", pasted"; });
      surface_destroy(s);
    }
  }
  fclose(f);
  surface_destroy(none);
  surface_destroy(under);
}

// Labels of every size from 1 to 64, Latin-1 and UTF-8, with their sizes,
// in the font in use, as the set's steps.
void labels(const char *set) {
  static const char *const latin1[] = {"welcome ZEB demo", "press start", "j", "AVAVA To Wa", "\xe9t\xe9 caf\xe9 \xc6\xd8\xc5",
                                       "gjpqy|_[]{}", "0123456789 +-*/=%"};
  static const char *const utf8[] = {"caf\xc3\xa9", "\xe2\x82\xac 5", "\xce\xb1\xce\xb2\xce\xb3", "cut \xe2\x82", "\357\273\277bom"};
  SDL_Surface *box = made(2, 1, 0);
  long k = 0;
  for (int size = 1; size <= 64; size++) {
    for (int u = 0; u < 2; u++) {
      const char *const *list = u ? utf8 : latin1;
      int n = u ? (int)std::size(utf8) : (int)std::size(latin1);
      for (int i = 0; i < n; i++, k++) {
        int w;
        int h;
        SDL_Surface *s = u ? text_utf8(list[i], size, rgb(255, 128, 0)) : text(list[i], size, rgb(255, 128, 0));
        (u ? text_utf8_size : text_size)(list[i], size, &w, &h);
        plot(box, 0, 0, w), plot(box, 1, 0, h);
        std::string what = std::string(u ? "text_utf8(\"" : "text(\"") + list[i] + "\", " + std::to_string(size) + ")";
        step(set, 2 * k, s ? s : box, [&] { return what; });
        step(set, 2 * k + 1, box, [&] { return what + "'s size"; });
        surface_destroy(s);
      }
    }
  }
  surface_destroy(box);
}

// zeb_rand's first numbers after a few seeds and without one, a number a
// pixel (the desktop's own test checks them against a table).
void randoms() {
  SDL_Surface *s = made(64, 1, 0);
  long k = 0;
  for (unsigned seed : {1u, 0u, 42u, 12345u, 4294967295u}) {
    zeb_srand(seed);
    for (int x = 0; x < 64; x++) plot(s, x, 0, zeb_rand());
    step("rand", k++, s, [&] { return "zeb_rand after zeb_srand(" + std::to_string(seed) + ")"; });
  }
  surface_destroy(s);
}

// The labels in the built-in font, then a label of the folder's font again.
void builtin() {
  zeb_setfont_builtin();
  labels("builtin");
  setfont((folder + "DejaVuSans.ttf").c_str());
  SDL_Surface *s = text("back to the file", 20, rgb(0, 255, 128));
  step("builtin", -1, s, [] { return std::string("text(\"back to the file\", 20) in the folder's font"); });
  surface_destroy(s);
}

// Every set, in order, with the folder's font.
void all() {
  setfont((folder + "DejaVuSans.ttf").c_str());
  shapes("plot", {PLOT}, 2000, 1);
  shapes("runs", {HLINE, VLINE}, 2000, 2);
  shapes("box", {BOX}, 2000, 3);
  shapes("line", {LINE}, 1500, 4);
  shapes("circle", {CIRCLE}, 1000, 5);
  shapes("fillcircle", {FILLCIRCLE}, 1000, 6);
  shapes("ellipse", {ELLIPSE}, 1000, 7);
  shapes("fillellipse", {FILLELLIPSE}, 400, 8);
  shapes("everything", {PLOT, HLINE, VLINE, LINE, BOX, CIRCLE, FILLCIRCLE, ELLIPSE, FILLELLIPSE}, 1500, 9);
  shapes("lines", {LINE}, 1000000, 20, true);
  shapes("rounds", {CIRCLE, FILLCIRCLE, ELLIPSE, FILLELLIPSE}, 200000, 21, true);
  halves();
  longlines();
  tiny();
  fills();
  blits(false);
  images();
  labels("labels");
  builtin();
  blits(true);
  randoms();
  keyed();
}

#ifdef ZEB_WEB
// The desktop's hashes, fetched from beside the page: "set step hash" lines,
// or null.
EM_ASYNC_JS(char *, zeb_pixels_ref, (void), {
  try {
    var r = await fetch('pixels.ref');
    if (!r.ok) return 0;
    var t = await r.text();
    var n = lengthBytesUTF8(t) + 1;
    var p = _malloc(n);
    stringToUTF8(t, p, n);
    return p;
  } catch (e) {
    return 0;
  }
});
#endif

}  // namespace

int main(int argc, char **argv) {
#ifdef ZEB_WEB
  (void)argc, (void)argv;
  folder = "/";
  mode = CHECK;
  zeb_start();
  char *text = zeb_pixels_ref();
  if (!text) {
    printf("no pixels.ref beside the page\n");
    return 1;
  }
  ref = text;
  all();
  if (*ref) printf("the desktop has more steps than the web's %ld\n", steps), differ++;
  printf("%ld steps, %ld unlike the desktop's\n", steps, differ);
  free(text);
  return differ ? 1 : 0;
#else
  if (argc != 2 && argc != 4) {
    fprintf(stderr, "usage: %s <data folder> [<set> <step>]\n", argv[0]);
    return 2;
  }
  folder = std::string(argv[1]) + "/";
  mode = argc == 4 ? AT : PRINT;
  if (mode == AT) atset = argv[2], atstep = atol(argv[3]);
  start_once();
  all();
  return mode == AT && !done;
#endif
}
