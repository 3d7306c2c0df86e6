// Colours, fills, surfaces, blits, image loading, strings and text labels.
//
// Rectangles handed to SDL keep the low 16 bits of each int, as SDL_Rect
// does. Works around SDL_image 1.2's PNG reader, which ignores short reads
// (libpng would loop for ever on a truncated file).
#include "internal.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

char *_fontPath;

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

// A software surface at the screen's depth with SDL's standard masks. SDL 1.2
// takes a negative size and gives a surface whose pitch and clipping
// rectangle are garbage (its own fills, and blits into it, then write outside
// the pixels): refuse one here.
SDL_Surface *surface_create(int w, int h, int keyed) {
  if (!ZEBscreen) {
    SDL_SetError("surface_create called before zeb_start");
    return NULL;
  }
  if (w < 0 || h < 0) {
    SDL_SetError("surface_create: negative size %dx%d", w, h);
    return NULL;
  }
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
// formats that have no signature. Before zeb_start there is no display format
// to convert to, and SDL_DisplayFormat would read through a null screen.
SDL_Surface *surface_load(const char *path, int keyed) {
  if (!ZEBscreen) {
    SDL_SetError("surface_load called before zeb_start");
    return NULL;
  }
  if (!readable(path)) return NULL;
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

// -1 (all bits) when the file opens for reading, else 0; a null path opens
// nothing.
int fileExists(const char *path) {
  FILE *f = path ? fopen(path, "rb") : NULL;
  if (!f) return 0;
  fclose(f);
  return -1;
}

// fileExists, or false with the reason in SDL's error.
bool readable(const char *path) {
  if (fileExists(path)) return true;
  if (path)
    SDL_SetError("Couldn't open %s", path);
  else
    SDL_SetError("null path");
  return false;
}

// A malloc'd copy of str; null for null.
char *let(const char *str) {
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

// Replaces the library's font path with a copy of path. Null names no font:
// it changes nothing, as a null surface or effect changes nothing elsewhere,
// rather than dropping the font a game set before.
void setfont(const char *path) {
  if (!path) return;
  free(_fontPath);
  _fontPath = let(path);
}

// Opens the font, renders a solid Latin-1 label, closes the font. A null
// string renders nothing and opens no font (SDL_ttf would read through it).
SDL_Surface *text(const char *str, int size, int colour) {
  if (!str || !_fontPath) {
    SDL_SetError(str ? "text called before setfont" : "text of a null string");
    return NULL;
  }
  TTF_Font *f = TTF_OpenFont(_fontPath, size);
  if (!f) return NULL;
  SDL_Color c = {(Uint8)(((colour >> 11) & 31) * 8), (Uint8)(((colour >> 6) & 31) * 8),
                 (Uint8)((colour & 31) * 8), 0};
  SDL_Surface *s = TTF_RenderText_Solid(f, str, c);
  TTF_CloseFont(f);
  return s;
}
