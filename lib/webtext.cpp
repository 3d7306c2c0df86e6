// The web's labels: the part of SDL_ttf 2.0 that the library calls (start,
// fonts from memory, solid labels and their sizes from Latin-1 and 16-bit
// text, glyphs' metrics), written again over FreeType, which is built for wasm from Debian's
// own sources (cmake/web.cmake), so that a label has the desktop's size and
// pixels. Emscripten's SDL_ttf stand-in ignores the font file and draws with
// a font of the browser's own.
//
// What SDL_ttf does, step by step: the font is set to the point size at 72
// dpi; its ascent and descent are the face's, scaled and rounded up to whole
// pixels, and a label is ascent - descent + 1 rows high, or more where a
// glyph reaches further below the ascent. Text is read as UTF-8 (Latin-1 and
// 16-bit text are turned into UTF-8 first). Each glyph is loaded with the
// default (hinted) outline, rendered in mono, and placed by its metrics
// rounded to whole pixels: left edge floor(bearing x), width ceil(width),
// top floor(bearing y), advance ceil(advance), kerned by the face's kerning
// table (whole pixels, truncated) where it has one. The label's width runs
// from the leftmost glyph edge to the furthest of each glyph's right edge
// and advance; a first glyph that reaches left of the pen shifts the whole
// label right by that much. Rows of a glyph outside the label are dropped,
// and its bits are OR'ed into the label's bytes, never past the label's last
// byte. Pixel 0 is the background (keyed), 1 the text. Only scalable fonts
// open (SDL_ttf also takes bitmap fonts at their fixed sizes).
//
// SDL_ttf starts FreeType in TTF_Init, which zeb_start calls; here FreeType
// starts with the first font opened (a failure to start it is that font's
// failure), so that a program that opens no font file, which reaches the
// font calls only through setfont (font.cpp), links none of FreeType's
// modules, which starting it adds.
#include "internal.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <cstring>

struct _TTF_Font {
  FT_Face face;
  int ascent;
  int height;  // ascent - descent + 1
};

// FreeType, started by the first font opened while TTF_Init's count is
// above 0 (SDL_ttf starts it in TTF_Init: see the top of this file), and
// ended with the count.
static FT_Library ft;
static int inits;

// Rounds 26.6 fixed point down or up to whole pixels.
static inline int floor64(FT_Pos v) { return (int)((v & -64) / 64); }
static inline int ceil64(FT_Pos v) { return (int)(((v + 63) & -64) / 64); }

int TTF_Init(void) {
  inits++;
  return 0;
}

int TTF_WasInit(void) { return inits; }

void TTF_Quit(void) {
  if (inits && !--inits && ft) {
    FT_Done_FreeType(ft);
    ft = NULL;
  }
}

TTF_Font *zeb_openfont(const Uint8 *bytes, int n, int size) {
  if (!inits) {
    SDL_SetError("Library not initialized");
    return NULL;
  }
  if (!ft && FT_Init_FreeType(&ft)) {
    ft = NULL;
    SDL_SetError("Couldn't init FreeType engine");
    return NULL;
  }
  FT_Face face;
  if (FT_New_Memory_Face(ft, bytes, n, 0, &face)) {
    SDL_SetError("Couldn't load font file");
    return NULL;
  }
  if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, size * 64, 0, 0)) {
    SDL_SetError("Couldn't set font size");
    FT_Done_Face(face);
    return NULL;
  }
  TTF_Font *f = (TTF_Font *)malloc(sizeof *f);
  if (!f) {
    FT_Done_Face(face);
    SDL_OutOfMemory();
    return NULL;
  }
  FT_Fixed scale = face->size->metrics.y_scale;
  f->face = face;
  f->ascent = ceil64(FT_MulFix(face->ascender, scale));
  f->height = f->ascent - ceil64(FT_MulFix(face->descender, scale)) + 1;
  return f;
}

void TTF_CloseFont(TTF_Font *f) {
  if (!f) return;
  FT_Done_Face(f->face);
  free(f);
}

// One glyph's place in whole pixels, and after bitmap() its mono bitmap.
struct glyph {
  FT_UInt index;
  int minx;
  int maxx;
  int miny;
  int maxy;
  int advance;
};

// Loads the glyph of character c into the face's slot and measures it.
static bool load(TTF_Font *f, unsigned c, glyph *g) {
  g->index = FT_Get_Char_Index(f->face, c);
  if (FT_Load_Glyph(f->face, g->index, FT_LOAD_DEFAULT)) return false;
  const FT_Glyph_Metrics &m = f->face->glyph->metrics;
  g->minx = floor64(m.horiBearingX);
  g->maxx = g->minx + ceil64(m.width);
  g->maxy = floor64(m.horiBearingY);
  g->miny = g->maxy - ceil64(m.height);
  g->advance = ceil64(m.horiAdvance);
  return true;
}

// The next character of UTF-8 text, as SDL_ttf reads it: a malformed,
// overlong or cut sequence, a surrogate, U+FFFE, U+FFFF or anything past
// U+10FFFF reads U+FFFD; only the low 16 bits are kept.
static unsigned utf8(const char **s, size_t *left) {
  const Uint8 *p = (const Uint8 *)*s;
  unsigned c = 0xFFFD;
  size_t more = 0;
  bool overlong = false;
  Uint8 b = p[0];
  if (b >= 0xFC) {
    if ((b & 0xFE) == 0xFC) overlong = b == 0xFC && (p[1] & 0xFC) == 0x80, c = b & 0x01, more = 5;
  } else if (b >= 0xF8) {
    if ((b & 0xFC) == 0xF8) overlong = b == 0xF8 && (p[1] & 0xF8) == 0x80, c = b & 0x03, more = 4;
  } else if (b >= 0xF0) {
    if ((b & 0xF8) == 0xF0) overlong = b == 0xF0 && (p[1] & 0xF0) == 0x80, c = b & 0x07, more = 3;
  } else if (b >= 0xE0) {
    if ((b & 0xF0) == 0xE0) overlong = b == 0xE0 && (p[1] & 0xE0) == 0x80, c = b & 0x0F, more = 2;
  } else if (b >= 0xC0) {
    if ((b & 0xE0) == 0xC0) overlong = (b & 0xDE) == 0xC0, c = b & 0x1F, more = 1;
  } else if (!(b & 0x80)) {
    c = b;
  }
  ++*s, --*left;
  while (more > 0 && *left > 0) {
    ++p;
    if ((p[0] & 0xC0) != 0x80) {
      c = 0xFFFD;
      break;
    }
    c = c << 6 | (p[0] & 0x3F);
    ++*s, --*left, --more;
  }
  if (overlong || more > 0 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF) c = 0xFFFD;
  return c & 0xFFFF;
}

// The pen's kerning step from glyph prev to g in whole pixels, where the
// face has a kerning table.
static int kern(TTF_Font *f, FT_UInt prev, const glyph &g) {
  if (!FT_HAS_KERNING(f->face) || !prev || !g.index) return 0;
  FT_Vector d;
  FT_Get_Kerning(f->face, prev, g.index, FT_KERNING_DEFAULT, &d);
  return (int)(d.x >> 6);
}

// The label's width from its glyphs' places, or -1 when a glyph does not
// load; its height, the font's or more where a glyph reaches further below
// the ascent. Byte-order marks (U+FEFF) are skipped.
static int width(TTF_Font *f, const char *s, int *h) {
  size_t left = strlen(s);
  int x = 0;
  int minx = 0;
  int maxx = 0;
  int miny = 0;
  FT_UInt prev = 0;
  while (left > 0) {
    unsigned c = utf8(&s, &left);
    glyph g;
    if (c == 0xFEFF) continue;
    if (!load(f, c, &g)) return -1;
    x += kern(f, prev, g);
    if (x + g.minx < minx) minx = x + g.minx;
    int right = x + (g.advance > g.maxx ? g.advance : g.maxx);
    if (right > maxx) maxx = right;
    if (g.miny < miny) miny = g.miny;
    x += g.advance;
    prev = g.index;
  }
  *h = f->ascent - miny > f->height ? f->ascent - miny : f->height;
  return maxx - minx;
}

// The size of a UTF-8 label, as TTF_SizeUTF8 gives it.
static int measure(TTF_Font *f, const char *s, int *w, int *h) {
  int high;
  int n = width(f, s, &high);
  if (n < 0) {
    SDL_SetError("Couldn't find glyph");
    return -1;
  }
  if (w) *w = n;
  if (h) *h = high;
  return 0;
}

// ORs the glyph in the face's slot, rendered in mono, into the label at pen
// position x, bounded by the label's rows and its last byte. A glyph that
// reaches left of the label's first column runs on into the row above, as
// SDL_ttf's does; before the first pixel (where SDL_ttf writes outside its
// surface) nothing is written.
static bool stamp(TTF_Font *f, SDL_Surface *s, const glyph &g, int x) {
  FT_GlyphSlot slot = f->face->glyph;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO)) return false;
  const FT_Bitmap &b = slot->bitmap;
  int w = (int)b.width < g.maxx - g.minx ? (int)b.width : g.maxx - g.minx;
  Uint8 *start = (Uint8 *)s->pixels;
  Uint8 *end = start + s->pitch * s->h;
  int top = f->ascent - g.maxy;
  for (int r = 0; r < (int)b.rows; r++) {
    if (r + top < 0 || r + top >= s->h) continue;
    Uint8 *dst = (Uint8 *)s->pixels + (r + top) * s->pitch + x + g.minx;
    const Uint8 *src = b.buffer + r * b.pitch;
    for (int k = 0; k < w && dst < end; k++, dst++)
      if (dst >= start) *dst |= src[k >> 3] >> (7 - (k & 7)) & 1;
  }
  return true;
}

// The UTF-8 label, as TTF_RenderUTF8_Solid draws it.
static SDL_Surface *solid(TTF_Font *f, const char *s, SDL_Color fg) {
  int h;
  int w = width(f, s, &h);
  if (w <= 0) {
    SDL_SetError(w ? "Couldn't find glyph" : "Text has zero width");
    return NULL;
  }
  SDL_Surface *label = zeb_label(w, h, fg);
  if (!label) return NULL;
  size_t left = strlen(s);
  int x = 0;
  bool first = true;
  bool ok = true;
  FT_UInt prev = 0;
  while (ok && left > 0) {
    unsigned c = utf8(&s, &left);
    glyph g;
    if (c == 0xFEFF) continue;
    ok = load(f, c, &g);
    if (!ok) break;
    x += kern(f, prev, g);
    if (first && g.minx < 0) x -= g.minx;
    first = false;
    ok = stamp(f, label, g, x);
    x += g.advance;
    prev = g.index;
  }
  if (!ok) {
    zeb_freesurface(label);
    SDL_SetError("Couldn't find glyph");
    return NULL;
  }
  return label;
}

int TTF_GlyphMetrics(TTF_Font *f, Uint16 ch, int *minx, int *maxx, int *miny, int *maxy, int *advance) {
  glyph g;
  if (!load(f, ch, &g)) {
    SDL_SetError("Couldn't find glyph");
    return -1;
  }
  if (minx) *minx = g.minx;
  if (maxx) *maxx = g.maxx;
  if (miny) *miny = g.miny;
  if (maxy) *maxy = g.maxy;
  if (advance) *advance = g.advance;
  return 0;
}

// ---- Latin-1 and 16-bit text, as UTF-8 ----

// Latin-1 text as UTF-8 (malloc'd), or null when memory runs out.
static char *fromlatin1(const char *str) {
  char *u = (char *)malloc(2 * strlen(str) + 1);
  char *o = u;
  for (const Uint8 *p = (const Uint8 *)str; u && *p; p++) {
    if (*p < 0x80) {
      *o++ = (char)*p;
    } else {
      *o++ = (char)(0xC0 | *p >> 6);
      *o++ = (char)(0x80 | (*p & 0x3F));
    }
  }
  if (u) *o = 0;
  else SDL_OutOfMemory();
  return u;
}

// Zero-ended 16-bit text as UTF-8 (malloc'd), or null when memory runs out.
static char *fromucs2(const Uint16 *str) {
  size_t n = 0;
  while (str[n]) n++;
  char *u = (char *)malloc(3 * n + 1);
  char *o = u;
  for (const Uint16 *p = str; u && *p; p++) {
    if (*p < 0x80) {
      *o++ = (char)*p;
    } else if (*p < 0x800) {
      *o++ = (char)(0xC0 | *p >> 6);
      *o++ = (char)(0x80 | (*p & 0x3F));
    } else {
      *o++ = (char)(0xE0 | *p >> 12);
      *o++ = (char)(0x80 | (*p >> 6 & 0x3F));
      *o++ = (char)(0x80 | (*p & 0x3F));
    }
  }
  if (u) *o = 0;
  else SDL_OutOfMemory();
  return u;
}

int TTF_SizeText(TTF_Font *f, const char *str, int *w, int *h) {
  char *u = fromlatin1(str);
  int r = u ? measure(f, u, w, h) : -1;
  free(u);
  return r;
}

int TTF_SizeUNICODE(TTF_Font *f, const Uint16 *str, int *w, int *h) {
  char *u = fromucs2(str);
  int r = u ? measure(f, u, w, h) : -1;
  free(u);
  return r;
}

SDL_Surface *TTF_RenderText_Solid(TTF_Font *f, const char *str, SDL_Color fg) {
  char *u = fromlatin1(str);
  SDL_Surface *s = u ? solid(f, u, fg) : NULL;
  free(u);
  return s;
}

SDL_Surface *TTF_RenderUNICODE_Solid(TTF_Font *f, const Uint16 *str, SDL_Color fg) {
  char *u = fromucs2(str);
  SDL_Surface *s = u ? solid(f, u, fg) : NULL;
  free(u);
  return s;
}
