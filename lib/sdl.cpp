// The surfaces, images and fonts of the desktop and the handheld: SDL 1.2's
// own surfaces, fills and blits, images decoded by SDL_image 1.2 and
// converted by SDL, fonts opened by SDL_ttf 2.0 (the hooks of target.h).
//
// Images go to SDL_image 1.2 only after imagestream() has named the reader
// it will pick and kept away what that reader cannot survive: its GIF, XPM
// and XCF readers crash or loop for ever on truncated files, and GIF's
// decoder on damaged data inside a whole file, so those types are refused;
// its PCX reader makes a surface of negative size, or writes or reads past
// its lines, on a header whose sizes disagree, and its LBM reader loops for
// ever or writes past its palette on chunks whose lengths disagree, so those
// headers are checked; its PNG reader ignores short reads (libpng would loop
// for ever on a truncated file), so it reads zeros past the end. What any
// reader gives is converted only if it is a whole surface (see convertible).
// A keyed surface blitted onto itself crashes the classic SDL and smears on
// sdl12-compat, so such a blit goes from a copy (see blit).
#include "internal.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>
#include <strings.h>

// A software surface with SDL's standard masks.
SDL_Surface *zeb_newsurface(int w, int h, int bytes) { return SDL_CreateRGBSurface(0, w, h, 8 * bytes, 0, 0, 0, 0); }

void zeb_freesurface(SDL_Surface *s) { SDL_FreeSurface(s); }

// Run-length acceleration on.
void zeb_keyblack(SDL_Surface *s) { SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0); }

void zeb_fillrect(SDL_Surface *s, int x, int y, int w, int h, Uint32 c) {
  SDL_Rect r = {(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h};
  SDL_FillRect(s, &r, c);
}

// Reads from the wrapped stream and gives zeros past its end: a zero chunk
// header libpng refuses at once.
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

// The stream behind zeroread, or null (the stream closed) when memory runs out.
static SDL_RWops *zeroed(SDL_RWops *f) {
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

// SDL_image 1.2's readers in the order it tries them.
enum { TGA, CUR, ICO, BMP, GIF, JPG, LBM, PCX, PNG, PNM, TIF, XCF, XPM, XV, WEBP, UNKNOWN };

// The reader SDL_image picks for the stream: TGA, which has no signature,
// when the extension names it (in any case), else the first whose signature
// matches. The stream is left where it was.
static int imagetype(SDL_RWops *f, const char *ext) {
  static int (*const is[])(SDL_RWops *) = {IMG_isCUR, IMG_isICO, IMG_isBMP, IMG_isGIF, IMG_isJPG,
                                           IMG_isLBM, IMG_isPCX, IMG_isPNG, IMG_isPNM, IMG_isTIF,
                                           IMG_isXCF, IMG_isXPM, IMG_isXV,  IMG_isWEBP};
  if (ext && !strcasecmp(ext, "tga")) return TGA;
  int t = CUR;
  while (t < UNKNOWN && !is[t - CUR](f)) t++;
  return t;
}

// Whether a PCX header's sizes agree: the last column and row at or after
// the first (the reader takes their signed differences as the size), and
// each plane's line as long as its pixels need, or longer by less than 4
// bytes (the reader decodes whole lines into rows only that long, and reads
// a row's pixels out of the decoded lines).
static int pcxok(SDL_RWops *f) {
  Uint8 h[68];
  int got = SDL_RWread(f, h, sizeof h, 1);
  SDL_RWseek(f, 0, RW_SEEK_SET);
  if (got != 1) return 0;
  int w = (Sint16)(h[8] | h[9] << 8) - (Sint16)(h[4] | h[5] << 8) + 1;
  int rows = (Sint16)(h[10] | h[11] << 8) - (Sint16)(h[6] | h[7] << 8) + 1;
  int line = h[66] | h[67] << 8;
  int need = (w * h[3] + 7) / 8;
  return w > 0 && rows > 0 && line >= need && line <= (need + 3) / 4 * 4;
}

// Whether an LBM file's chunks, walked as its reader walks them, lead
// forward to its BODY: the reader reads a whole CMAP into a table of 256
// colours, reads 20 bytes of BMHD and 4 of CAMG whatever their lengths say,
// and then skips the rest of each chunk by a signed seek, backwards (for
// ever, round one chunk) when a length is shorter than what it read or
// 2^31 or more.
static int lbmok(SDL_RWops *f) {
  Uint8 c[8];
  int pos = 12;
  int ok = 0;
  while (!ok && SDL_RWseek(f, pos, RW_SEEK_SET) == pos && SDL_RWread(f, c, 8, 1) == 1) {
    Uint32 len = (Uint32)c[4] << 24 | c[5] << 16 | c[6] << 8 | c[7];
    if (len >= 0x7ffffffe - (Uint32)pos) break;
    if (!memcmp(c, "BMHD", 4) ? len < 20 : !memcmp(c, "CAMG", 4) ? len < 4 : !memcmp(c, "CMAP", 4) && len > 768) break;
    ok = !memcmp(c, "BODY", 4);
    pos += 8 + (int)(len + (len & 1));
  }
  SDL_RWseek(f, 0, RW_SEEK_SET);
  return ok;
}

// The file as a stream for SDL_image (see the top of this file), or null if
// it does not open or its type is refused.
static SDL_RWops *imagestream(const char *path, const char *ext) {
  SDL_RWops *f = SDL_RWFromFile(path, "rb");
  if (!f) return NULL;
  int t = imagetype(f, ext);
  if (t == GIF || t == XCF || t == XPM || (t == PCX && !pcxok(f)) || (t == LBM && !lbmok(f))) {
    SDL_RWclose(f);
    zeb_refused(path);
    return NULL;
  }
  return t == PNG ? zeroed(f) : f;
}

// Whether a decoded surface is one SDL can convert: a positive size, pixels,
// rows as long as its width needs, and at 8 bits or fewer per pixel a
// palette that holds its colour key. SDL_image's BMP reader gives a 1-bit
// surface with no palette and rows of 0 bytes for some files cut inside
// their header; its LBM reader keys any 16-bit colour of the header, and
// SDL's conversion looks the key up in the palette.
static int convertible(const SDL_Surface *s) {
  const SDL_PixelFormat *f = s->format;
  int keyed = (s->flags & SDL_SRCCOLORKEY) != 0;
  return s->w > 0 && s->h > 0 && s->pixels && s->pitch * 8ll >= s->w * (ll)f->BitsPerPixel &&
         (f->BitsPerPixel > 8 || (f->palette && (!keyed || f->colorkey < (Uint32)f->palette->ncolors)));
}

// Like IMG_Load, the extension names the type for TGA, the one format
// without a signature.
SDL_Surface *zeb_loadimage(const char *path) {
  const char *dot = strrchr(path, '.');
  char *ext = (char *)(dot ? dot + 1 : NULL);
  SDL_RWops *rw = imagestream(path, ext);
  if (!rw) return NULL;
  SDL_Surface *img = IMG_LoadTyped_RW(rw, 1, ext);
  if (!img) return NULL;
  SDL_Surface *s = NULL;
  if (convertible(img))
    s = SDL_DisplayFormat(img);
  else
    zeb_refused(path);
  SDL_FreeSurface(img);
  return s;
}

// Blits src's rectangle sr (null: all of it) to d on dst. A keyed surface
// blitted onto itself goes from a copy: the classic SDL locks the
// destination before it reads a run-length encoded source, and the lock
// decodes the surface and frees its runs (a read through a null pointer);
// sdl12-compat's keyed blit runs in place and reads pixels it has already
// overwritten where the rectangles overlap.
void zeb_blit(SDL_Surface *src, SDL_Rect *sr, SDL_Surface *dst, SDL_Rect *d) {
  if (src != dst || !(src->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL | SDL_RLEACCELOK))) {
    SDL_UpperBlit(src, sr, dst, d);
    return;
  }
  SDL_Surface *copy = SDL_ConvertSurface(src, src->format, src->flags);
  if (copy) SDL_UpperBlit(copy, sr, dst, d);
  SDL_FreeSurface(copy);
}

// SDL_ttf reads the font from memory; the stream is closed with the font,
// or at once when the font does not open.
TTF_Font *zeb_openfont(const Uint8 *bytes, int n, int size) {
  SDL_RWops *rw = SDL_RWFromConstMem(bytes, n);
  return rw ? TTF_OpenFontRW(rw, 1, size) : NULL;
}
