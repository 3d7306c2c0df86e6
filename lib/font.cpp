// Labels: text(), text_utf8() and their sizes hand each label to the font in
// use (zeb_font), the built-in one of this file or a font file's through
// SDL_ttf (surface.cpp), and this file is the built-in font: the glyph
// sheet of glyphs.h, packed when the library is compiled, drawn by whole
// steps into labels of SDL_ttf's solid form (zeb_label), the same bytes on
// every target.
//
// A font file's calls are reached only through the pointer that setfont
// sets, so that a program that never names a font file links none of them
// (nor FreeType's drivers, on the web, where FreeType is compiled into the
// program: docs/BENCHMARKS.md).
//
// Invariant: a built-in label's size is checked against the picture limits
// before anything is allocated, its height first, so that no product of its
// sizes overflows.
#include "internal.h"

#include "glyphs.h"

#include <cstdlib>
#include <cstring>

const zeb_fontcalls *zeb_font;

// Whether every line of the sheet is its band's glyphs, GLYPH_W - 1 pixels
// of '#' or '.' each, a space apart.
static constexpr bool sheet_ok() {
  for (const char *line : GLYPH_SHEET) {
    for (int x = 0; x < BAND * GLYPH_W - 1; x++) {
      char c = line[x];
      if (x % GLYPH_W == GLYPH_W - 1 ? c != ' ' : c != '#' && c != '.') return false;
    }
    if (line[BAND * GLYPH_W - 1]) return false;
  }
  return true;
}
static_assert(sheet_ok(), "a line of the glyph sheet is not 16 glyphs of '#' and '.', a space apart");

// The sheet packed: bit x of rows[g][r] is column x of row r of glyph g.
struct packed {
  Uint8 rows[GLYPHS][GLYPH_H];
};

// Packs the sheet (at compile time).
static constexpr packed pack() {
  packed p{};
  for (int g = 0; g < GLYPHS; g++)
    for (int r = 0; r < GLYPH_H; r++) {
      const char *line = GLYPH_SHEET[g / BAND * GLYPH_H + r] + g % BAND * GLYPH_W;
      for (int x = 0; x < GLYPH_W - 1; x++) p.rows[g][r] |= (Uint8)((line[x] == '#') << x);
    }
  return p;
}
static constexpr packed FONT = pack();

SDL_Surface *zeb_label(int w, int h, SDL_Color fg) {
  SDL_Surface *s = zeb_newsurface(w, h, 1);
  if (!s) return NULL;
  SDL_Color *pal = s->format->palette->colors;
  pal[0].r = (Uint8)(255 - fg.r);
  pal[0].g = (Uint8)(255 - fg.g);
  pal[0].b = (Uint8)(255 - fg.b);
  pal[1] = fg;
  zeb_keylabel(s);
  return s;
}

// The characters of str, Latin-1 or UTF-8 (as zeb_ucs2 reads it), as 16-bit
// ones (malloc'd), or null with SDL's error set when memory runs out.
static Uint16 *characters(const char *str, bool utf8) {
  if (utf8) return zeb_ucs2(str);
  size_t n = strlen(str);
  Uint16 *u = (Uint16 *)malloc((n + 1) * sizeof *u);
  if (!u) {
    SDL_OutOfMemory();
    return NULL;
  }
  for (size_t i = 0; i <= n; i++) u[i] = (Uint8)str[i];
  return u;
}

// The whole step of a built-in label at size: the size in pixels rounded
// down to a multiple of GLYPH_H, at least 1x.
static ll step(int size) { return size / GLYPH_H > 1 ? size / GLYPH_H : 1; }

// The size of a built-in label of n characters at size into w and h; false,
// with SDL's error set, past the limits of a picture (internal.h).
static bool fits(size_t n, int size, ll *w, ll *h) {
  ll k = step(size);
  *h = GLYPH_H * k;
  *w = *h > SIDE ? 0 : GLYPH_W * k * (ll)n;
  if (*h <= SIDE && *w <= SIDE && *w * *h <= PIXELS) return true;
  SDL_SetError("text: refused, a label or glyph past 16383 pixels a side or 307200 in all");
  return false;
}

// Counts the characters of a zero-ended 16-bit string.
static size_t length(const Uint16 *u) {
  size_t n = 0;
  while (u[n]) n++;
  return n;
}

// Draws the glyph g, k times enlarged, with its cell's top left at (x, 0).
static void draw(SDL_Surface *s, int g, ll x, ll k) {
  for (int r = 0; r < GLYPH_H; r++)
    for (int c = 0; c < GLYPH_W - 1; c++)
      if (FONT.rows[g][r] >> c & 1)
        for (ll y = r * k; y < (r + 1) * k; y++) memset((Uint8 *)s->pixels + y * s->pitch + x + c * k, 1, (size_t)k);
}

// A built-in label; "" makes none, as SDL_ttf makes none.
static SDL_Surface *builtin_label(const char *str, int size, int colour, bool utf8) {
  Uint16 *u = characters(str, utf8);
  ll w = 0;
  ll h = 0;
  SDL_Surface *s = NULL;
  if (u && !*u)
    SDL_SetError("Text has zero width");
  else if (u && fits(length(u), size, &w, &h))
    s = zeb_label((int)w, (int)h, zeb_ink(colour));
  ll k = step(size);
  for (size_t i = 0; s && u[i]; i++) draw(s, glyph_of(u[i]), GLYPH_W * k * (ll)i, k);
  free(u);
  return s;
}

// A built-in label's size; "" is 0 wide and a line high.
static bool builtin_measure(const char *str, int size, bool utf8, int *w, int *h) {
  Uint16 *u = characters(str, utf8);
  ll lw = 0;
  ll lh = 0;
  bool ok = u && fits(length(u), size, &lw, &lh);
  free(u);
  *w = (int)lw;
  *h = (int)lh;
  return ok;
}

static const zeb_fontcalls builtin = {builtin_label, builtin_measure};

// The font path goes: the built-in font has none.
void zeb_setfont_builtin(void) {
  free(zeb_fontpath);
  zeb_fontpath = NULL;
  zeb_font = &builtin;
}

// Whether the font in use may be asked for a label of str, with SDL's
// error set when not: for a null str, or before a font is chosen.
static bool asked(const char *str) {
  if (str && zeb_font) return true;
  SDL_SetError(str ? "text called before setfont" : "text of a null string");
  return false;
}

// The label of str in the font in use, or null with SDL's error set.
static SDL_Surface *label(const char *str, int size, int colour, bool utf8) {
  return asked(str) ? zeb_font->label(str, size, colour, utf8) : NULL;
}

SDL_Surface *zeb_text(const char *str, int size, int colour) { return label(str, size, colour, false); }

SDL_Surface *zeb_text_utf8(const char *str, int size, int colour) { return label(str, size, colour, true); }

// Measures str into w and h (each may be null) in the font in use, 0 x 0
// where label() gives null for another reason than "".
static void measure(const char *str, int size, bool utf8, int *w, int *h) {
  int mw = 0;
  int mh = 0;
  if (asked(str) && !zeb_font->measure(str, size, utf8, &mw, &mh)) {
    mw = 0;
    mh = 0;
  }
  if (w) *w = mw;
  if (h) *h = mh;
}

void zeb_text_size(const char *str, int size, int *w, int *h) { measure(str, size, false, w, h); }

void zeb_text_utf8_size(const char *str, int size, int *w, int *h) { measure(str, size, true, w, h); }
