// Colours, fills, surfaces, blits, image loading, strings and the labels of
// font files (setfont; font.cpp asks them for labels), for every target;
// the surfaces, images and fonts themselves come from the target's hooks
// (target.h): SDL 1.2's own on the desktop and the handheld (lib/sdl.cpp),
// the library's on the web (lib/websurface.cpp, lib/webtext.cpp).
//
// Rectangles handed to SDL keep the low 16 bits of each int, as SDL_Rect
// does. Labels come from fonts kept open for the process (see kept), each
// font file's tables checked before it opens and each label's size before
// it renders (see fontok, labelok); UTF-8 labels are decoded here, since
// SDL_ttf 2.0's reader reads past the end of a string cut inside a
// character (see zeb_ucs2).
#include "internal.h"

#include <SDL_ttf.h>

#include <sys/stat.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

char *zeb_fontpath;

// Unsigned arithmetic keeps extreme components defined; the result wraps
// modulo 2^32 as the int sum would.
int zeb_rgb(int r, int g, int b) {
  return (int)(((unsigned)(r / 8) * 32u + (unsigned)(g / 8)) * 64u + (unsigned)(b / 8));
}

#ifdef __wasm_bulk_memory__
// The pixels a fill of a block on the web copies at a time: 16 KB, which
// stays in the processor's first-level cache while it is copied.
static const ll SPAN = 8192;
#endif

// Sets the n pixels of a block from p (a whole surface's rows). On the web,
// built with bulk memory: a colour whose two bytes are equal (black, white)
// as one memory.fill, any other by filling SPAN pixels and copying them
// over the rest with memory.copy; the browser runs both as its C library's
// memset and memcpy, which store wider than wasm's 16 bytes.
static void block(Uint16 *p, ll n, Uint16 c) {
#ifdef __wasm_bulk_memory__
  if ((c >> 8) == (c & 0xFF)) {
    memset(p, c & 0xFF, (size_t)(2 * n));
    return;
  }
  ll span = n < SPAN ? n : SPAN;
  fill(p, span, c);
  for (ll k = span; k < n; k += span) memcpy(p + k, p, (size_t)(2 * (span < n - k ? span : n - k)));
#else
  fill(p, n, c);
#endif
}

// Fills w x h pixels from (x, y), cut to the surface's clipping rectangle
// as SDL_FillRect does: with our own fill where the pixels can be written
// directly (2 bytes each, a software surface that needs no lock, which on
// the web is every one: see surfaces_lock), through the target's fill
// otherwise. Forced inline so that a rectangle off the surface costs
// only the comparisons.
static inline __attribute__((always_inline)) void fillbox(SDL_Surface *s, ll x, ll y, ll w, ll h, int c) {
  const SDL_Rect &k = s->clip_rect;
  ll x0 = x > k.x ? x : k.x;
  ll y0 = y > k.y ? y : k.y;
  ll x1 = x + w < k.x + k.w ? x + w : k.x + k.w;
  ll y1 = y + h < k.y + k.h ? y + h : k.y + k.h;
  if (x0 >= x1 || y0 >= y1) return;
  if (!ok16(s) || (surfaces_lock && ((s->flags & SDL_HWSURFACE) || SDL_MUSTLOCK(s)))) {
    zeb_fillrect(s, (int)x0, (int)y0, (int)(x1 - x0), (int)(y1 - y0), (Uint32)c);
  } else if (x1 - x0 == s->w && s->pitch == 2 * s->w) {
    block(row(s, y0), (y1 - y0) * s->w, (Uint16)c);
  } else {
    Uint8 *p = (Uint8 *)(row(s, y0) + x0);
    for (Uint8 *end = p + (y1 - y0) * s->pitch; p != end; p += s->pitch) fill((Uint16 *)p, x1 - x0, (Uint16)c);
  }
}

void zeb_cls(SDL_Surface *s, int colour) {
  if (s) fillbox(s, s->clip_rect.x, s->clip_rect.y, s->clip_rect.w, s->clip_rect.h, colour);
}

// The casts keep 16 bits of each argument, as an SDL_Rect would.
void zeb_bar(SDL_Surface *s, int x, int y, int w, int h, int colour) {
  if (s) fillbox(s, (Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h, colour);
}

// A software surface at the screen's depth with SDL's standard masks. SDL 1.2
// takes a negative size and gives a surface whose pitch and clipping
// rectangle are garbage (its own fills, and blits into it, then write outside
// the pixels): refuse one here.
SDL_Surface *zeb_surface_create(int w, int h, int keyed) {
  if (!zeb_screen) {
    SDL_SetError("surface_create called before zeb_start");
    return NULL;
  }
  if (w < 0 || h < 0) {
    SDL_SetError("surface_create: negative size %dx%d", w, h);
    return NULL;
  }
  SDL_Surface *s = zeb_newsurface(w, h, zeb_screen->format->BytesPerPixel);
  if (s && keyed) zeb_keyblack(s);
  return s;
}

void zeb_refused(const char *path, const char *why) { SDL_SetError("%s: refused, %s", path, why); }

// Before zeb_start there is no display format to convert to, and
// SDL_DisplayFormat would read through a null screen.
SDL_Surface *zeb_surface_load(const char *path, int keyed) {
  if (!zeb_screen) {
    SDL_SetError("surface_load called before zeb_start");
    return NULL;
  }
  if (!zeb_readable(path)) return NULL;
  SDL_Surface *s = zeb_loadimage(path);
  if (s && keyed) zeb_keyblack(s);
  return s;
}

void zeb_surface_destroy(SDL_Surface *s) {
  if (s) zeb_freesurface(s);
}

void zeb_paste(SDL_Surface *dst, int x, int y, SDL_Surface *src) {
  if (!dst || !src) return;
  SDL_Rect d = rect(x, y, src->w, src->h);
  zeb_blit(src, NULL, dst, &d);
}

void zeb_blt(SDL_Surface *dst, int x, int y, SDL_Surface *src, int sx, int sy, int w, int h) {
  if (!dst || !src) return;
  SDL_Rect sr = rect(sx, sy, w, h);
  SDL_Rect d = rect(x, y, w, h);
  zeb_blit(src, &sr, dst, &d);
}

int zeb_file_exists(const char *path) {
  FILE *f = path ? fopen(path, "rb") : NULL;
  if (!f) return 0;
  fclose(f);
  return -1;
}

// fileExists, or false with the reason in SDL's error.
bool zeb_readable(const char *path) {
  if (zeb_file_exists(path)) return true;
  if (path)
    SDL_SetError("Couldn't open %s", path);
  else
    SDL_SetError("null path");
  return false;
}

char *zeb_let(const char *str) {
  if (!str) {
    SDL_SetError("let of a null string");
    return NULL;
  }
  char *p = (char *)malloc(strlen(str) + 1);
  if (p)
    strcpy(p, str);
  else
    SDL_OutOfMemory();
  return p;
}

// The fonts labels have needed so far, kept open: at most FONTS of them, each
// a file and a point size, the one that served a label longest ago closed
// first when another is needed. A font is opened from the file's bytes in
// memory, shared by the sizes opened from the same file, so no file stays
// open; the file is named by its path and told unchanged by stat (see same).
enum { FONTS = 16 };
struct kept {
  char *path;          // the path it was opened under
  struct stat file;    // the file as it was read
  int size;            // the point size
  Uint8 *bytes;        // the file's bytes
  TTF_Font *ttf;       // null: the slot is free
  Uint64 used;         // the label count when it last served
};
static kept fonts[FONTS];
static Uint64 labels;

// Whether two stats are of the same file, unchanged: device, inode, size and
// both change times. A file rewritten in place to the same size within one
// tick of the file system's clock would pass; a new file under the path
// takes a new inode, or changes the status-change time of a reused one.
static bool same(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Closes the font in slot k and frees what no other slot shares.
static void drop(int k) {
  kept &f = fonts[k];
  bool shared = false;
  for (int i = 0; i < FONTS; i++) shared = shared || (i != k && fonts[i].bytes == f.bytes);
  TTF_CloseFont(f.ttf);
  if (!shared) free(f.bytes);
  free(f.path);
  f = kept();
}

// The bytes of the file at path as st describes it (malloc'd), or null with
// SDL's error set.
static Uint8 *slurp(const char *path, const struct stat &st) {
  FILE *in = st.st_size > 0 && st.st_size < INT_MAX ? fopen(path, "rb") : NULL;
  Uint8 *b = in ? (Uint8 *)malloc((size_t)st.st_size) : NULL;
  if (b && fread(b, 1, (size_t)st.st_size, in) != (size_t)st.st_size) {
    free(b);
    b = NULL;
  }
  if (in) fclose(in);
  if (!b) SDL_SetError("Couldn't read %s", path);
  return b;
}

// Whether the font file's tables, as its header lists them, lie inside the
// file's n bytes: of a collection, of its first font, the one SDL_ttf opens.
// Files of other kinds are FreeType's to refuse.
static bool fontok(const char *path, const Uint8 *b, ll n) {
  ll at = n >= 16 && !memcmp(b, "ttcf", 4) ? be(b + 12, 4) : 0;
  bool ok = true;
  if (at + 6 <= n && (be(b + at, 4) == 0x10000 || !memcmp(b + at, "true", 4) || !memcmp(b + at, "OTTO", 4)))
    for (ll i = 0, tables = be(b + at + 4, 2); ok && i < tables; i++) {
      ll e = at + 12 + 16 * i;
      ok = e + 16 <= n && (ll)be(b + e + 8, 4) + be(b + e + 12, 4) <= n;
    }
  if (!ok) SDL_SetError("%s: refused, a font whose tables lie past the end of the file", path);
  return ok;
}

// Whether the label w x h of the characters s (char or Uint16) in font f,
// and each of its glyphs, which SDL_ttf renders whole before it copies them
// into the label, are within the limits of a picture (see fits), with SDL's
// error set when not.
template <typename C>
static bool labelok(TTF_Font *f, const C *s, int w, int h) {
  bool ok = w <= SIDE && h <= SIDE && (ll)w * h <= PIXELS;
  for (; ok && *s; s++) {
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    Uint16 ch = (Uint16)(std::make_unsigned_t<C>)*s;
    ok = TTF_GlyphMetrics(f, ch, &x0, &x1, &y0, &y1, NULL) < 0 ||
         (x1 - x0 <= SIDE && y1 - y0 <= SIDE && (ll)(x1 - x0) * (y1 - y0) <= PIXELS);
  }
  if (!ok) SDL_SetError("text: refused, a label or glyph past 16383 pixels a side or 307200 in all");
  return ok;
}

// The font of _fontPath at size: a kept one while its file is unchanged,
// else opened into a free slot or the least recently used one. Fonts kept
// from a file that has changed or gone are closed. Null with SDL's error set
// when SDL_ttf is down (its faces went with it), or the file does not read
// or is no font.
static TTF_Font *font(int size) {
  if (!TTF_WasInit()) {
    SDL_SetError("text called before zeb_start or after TTF_Quit");
    return NULL;
  }
  struct stat st;
  bool there = stat(zeb_fontpath, &st) == 0;
  int k = 0;
  for (int i = 0; i < FONTS; i++) {
    kept &f = fonts[i];
    bool ours = f.ttf && !strcmp(f.path, zeb_fontpath);
    if (ours && (!there || !same(f.file, st))) {
      drop(i);
    } else if (ours && f.size == size) {
      f.used = ++labels;
      return f.ttf;
    }
    if (!f.ttf || (fonts[k].ttf && f.used < fonts[k].used)) k = i;
  }
  if (!there) {
    SDL_SetError("Couldn't open %s", zeb_fontpath);
    return NULL;
  }
  if (fonts[k].ttf) drop(k);
  Uint8 *bytes = NULL;
  for (const kept &f : fonts)
    if (f.ttf && !strcmp(f.path, zeb_fontpath)) bytes = f.bytes;
  Uint8 *mine = bytes ? NULL : slurp(zeb_fontpath, st);
  if (mine && !fontok(zeb_fontpath, mine, st.st_size)) {
    free(mine);
    return NULL;
  }
  TTF_Font *t = bytes || mine ? zeb_openfont(bytes ? bytes : mine, (int)st.st_size, size) : NULL;
  char *path = t ? zeb_let(zeb_fontpath) : NULL;
  if (!path) {
    if (t) TTF_CloseFont(t);
    free(mine);
    return NULL;
  }
  fonts[k] = {path, st, size, bytes ? bytes : mine, t, ++labels};
  return t;
}

void zeb_closefonts(void) {
  if (!TTF_WasInit()) return;  // the game shut SDL_ttf down itself: the faces went with it
  for (int i = 0; i < FONTS; i++)
    if (fonts[i].ttf) drop(i);
}

// The font for a label, or null with SDL's error set: without a font path
// (its copy failed), or from font().
static TTF_Font *labelfont(int size) {
  if (!zeb_fontpath) {
    SDL_SetError("text called before setfont");
    return NULL;
  }
  return font(size);
}

// str, read as UTF-8, as the zero-ended 16-bit characters SDL_ttf takes
// (malloc'd), or null when memory runs out. SDL_ttf 2.0's own UTF-8 reader
// reads past the end of a string cut inside a character, and takes 16 bits
// of each character. Here each maximal part of an ill-formed sequence (its
// valid start, or one byte) becomes U+FFFD, and so does each character above
// it: SDL_ttf 2.0 draws 16-bit characters only, and takes U+FFFE as a mark
// to swap the bytes of the rest.
Uint16 *zeb_ucs2(const char *str) {
  Uint16 *u = (Uint16 *)malloc((strlen(str) + 1) * sizeof *u);
  if (!u) {
    SDL_OutOfMemory();
    return NULL;
  }
  Uint16 *q = u;
  for (const Uint8 *p = (const Uint8 *)str; *p;) {
    Uint8 b = *p++;
    int n = b < 0x80 ? 0 : b < 0xC2 ? -1 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : b < 0xF5 ? 3 : -1;
    Uint32 c = n < 0 ? 0xFFFD : b & (n ? 0x3F >> n : 0x7F);
    // The second byte's range excludes overlong forms, surrogates and
    // characters past U+10FFFF; the later ones are 80-BF.
    Uint8 lo = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
    Uint8 hi = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
    for (int i = 0; i < n; i++, lo = 0x80, hi = 0xBF) {
      if (*p < lo || *p > hi) {  // the end of the string too
        c = 0xFFFD;
        break;
      }
      c = c << 6 | (*p++ & 0x3F);
    }
    *q++ = (Uint16)(c > 0xFFFD ? 0xFFFD : c);
  }
  *q = 0;
  return u;
}

// A font file's label of str (a null str never comes here: SDL_ttf would
// read through it); a size SDL_ttf cannot measure leaves the label to
// SDL_ttf's own failure.
static SDL_Surface *ttflabel(const char *str, int size, int colour, bool utf8) {
  TTF_Font *f = labelfont(size);
  Uint16 *u = f && utf8 ? zeb_ucs2(str) : NULL;
  if (!f || (utf8 && !u)) return NULL;
  int w = 0;
  int h = 0;
  if ((utf8 ? TTF_SizeUNICODE(f, u, &w, &h) : TTF_SizeText(f, str, &w, &h)) < 0) {
    w = 0;
    h = 0;
  }
  SDL_Surface *s = NULL;
  if (utf8 ? labelok(f, u, w, h) : labelok(f, str, w, h))
    s = utf8 ? TTF_RenderUNICODE_Solid(f, u, zeb_ink(colour)) : TTF_RenderText_Solid(f, str, zeb_ink(colour));
  free(u);
  return s;
}

// A font file's measure of str: what SDL_ttf gives for the label's font.
static bool ttfmeasure(const char *str, int size, bool utf8, int *w, int *h) {
  TTF_Font *f = labelfont(size);
  Uint16 *u = f && utf8 ? zeb_ucs2(str) : NULL;
  bool ok = f && (utf8 ? u && !TTF_SizeUNICODE(f, u, w, h) : !TTF_SizeText(f, str, w, h));
  free(u);
  return ok;
}

static const zeb_fontcalls truetype = {ttflabel, ttfmeasure};

// Null names no font: it changes nothing, as a null surface or effect
// changes nothing elsewhere, rather than dropping the font a game set before.
void zeb_setfont(const char *path) {
  if (!path) return;
  free(zeb_fontpath);
  zeb_fontpath = zeb_let(path);
  zeb_font = &truetype;
}
