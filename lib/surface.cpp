// Colours, fills, surfaces, blits, image loading, strings and text labels.
//
// Rectangles handed to SDL keep the low 16 bits of each int, as SDL_Rect
// does. Images go to SDL_image 1.2 only after imagestream() has named the
// reader it will pick and kept away what that reader cannot survive: its
// GIF, XPM and XCF readers crash or loop for ever on truncated files, and
// GIF's decoder on damaged data inside a whole file, so those types are
// refused; its PCX reader makes a surface of negative size, or writes or
// reads past its lines, on a header whose sizes disagree, and its LBM reader
// loops for ever or writes past its palette on chunks whose lengths
// disagree, so those headers are checked; its PNG reader ignores short reads
// (libpng would loop for ever on a truncated file), so it reads zeros past
// the end. Every reader allocates the picture its header declares before it
// reads a pixel, and several read on past the data, run-length ones filling
// the picture from nothing: so headerok() reads each type's size, and what
// its data can hold, and refuses a picture past the limits or its data
// (fits). What any reader gives is converted only if it is a whole surface
// (see convertible). SDL_image makes libpng's readers without error or
// warning functions and leaves libtiff's handlers as they are, so both write
// to standard error: while surface_load decodes, the library gives libpng
// silent ones (it stands in front of libpng's png_create_read_struct) and
// libtiff none (hush). A keyed surface blitted onto itself crashes the
// classic SDL and smears on sdl12-compat, so such a blit goes from a copy
// (see blit). Labels come from fonts kept open for the process (see kept),
// each font file's tables checked before SDL_ttf opens it and each label's
// size before it renders (see fontok, labelok); UTF-8 labels are decoded
// here, since SDL_ttf 2.0's reader reads past the end of a string cut inside
// a character (see ucs2).
#include "internal.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <dlfcn.h>
#include <strings.h>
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

// An SDL rectangle keeping the low 16 bits of each int.
static SDL_Rect rect(int x, int y, int w, int h) {
  SDL_Rect r = {(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h};
  return r;
}

// Fills w x h pixels from (x, y), cut to the surface's clipping rectangle
// as SDL_FillRect does: with our own fill where the pixels can be written
// directly (2 bytes each, a software surface that needs no lock), through
// SDL otherwise. Forced inline so that a rectangle off the surface costs
// only the comparisons.
static inline __attribute__((always_inline)) void fillbox(SDL_Surface *s, ll x, ll y, ll w, ll h, int c) {
  const SDL_Rect &k = s->clip_rect;
  ll x0 = x > k.x ? x : k.x;
  ll y0 = y > k.y ? y : k.y;
  ll x1 = x + w < k.x + k.w ? x + w : k.x + k.w;
  ll y1 = y + h < k.y + k.h ? y + h : k.y + k.h;
  if (x0 >= x1 || y0 >= y1) return;
  if (!ok16(s) || (s->flags & SDL_HWSURFACE) || SDL_MUSTLOCK(s)) {
    SDL_Rect r = rect((int)x0, (int)y0, (int)(x1 - x0), (int)(y1 - y0));
    SDL_FillRect(s, &r, (Uint32)c);
  } else if (x1 - x0 == s->w && s->pitch == 2 * s->w) {
    fill(row(s, y0), (y1 - y0) * s->w, (Uint16)c);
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

// Black, keyed out with run-length acceleration.
static void setkey(SDL_Surface *s) { SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0); }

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
  SDL_Surface *s = SDL_CreateRGBSurface(0, w, h, 8 * zeb_screen->format->BytesPerPixel, 0, 0, 0, 0);
  if (s && keyed) setkey(s);
  return s;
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

// libpng's functions for a message (the reader, the text), and libtiff's
// handler of one (the module, the format, its arguments).
typedef void (*pngmsg)(void *, const char *);
typedef void (*tiffmsg)(const char *, const char *, va_list);

// True while surface_load decodes.
static bool decoding;

// Ends a libpng decode without a word, by libpng's own long jump.
static void pngerror(void *png, const char *) {
  static void (*jump)(void *, int) = (void (*)(void *, int))dlsym(RTLD_DEFAULT, "png_longjmp");
  jump(png, 1);
}

// Lets a libpng warning pass without a word.
static void pngwarning(void *, const char *) {}

// libpng's call that makes a reader, in front of libpng's own (see the top
// of this file): the same reader, with pngerror and pngwarning in place of
// the missing functions while surface_load decodes. Weak, so that a game
// linked with a static libpng gets libpng's own (and its messages) rather
// than two definitions.
extern "C" __attribute__((weak)) void *png_create_read_struct(const char *version, void *data, pngmsg error,
                                                              pngmsg warning) {
  typedef void *(*make_fn)(const char *, void *, pngmsg, pngmsg, void *, void *, void *);
  static make_fn make = (make_fn)dlsym(RTLD_DEFAULT, "png_create_read_struct_2");
  if (decoding && !error) error = pngerror;
  if (decoding && !warning) warning = pngwarning;
  return make ? make(version, data, error, warning, NULL, NULL, NULL) : NULL;
}

// Starts (on) or ends a decode of surface_load's: libpng's readers made
// meanwhile say nothing, and libtiff's handlers of warnings and errors are
// none until it ends, when they are set back.
static void hush(bool on) {
  typedef tiffmsg (*set_fn)(tiffmsg);
  static set_fn warnings = (set_fn)dlsym(RTLD_DEFAULT, "TIFFSetWarningHandler");
  static set_fn errors = (set_fn)dlsym(RTLD_DEFAULT, "TIFFSetErrorHandler");
  static tiffmsg warned;
  static tiffmsg erred;
  if (warnings && errors) {
    warned = warnings(on ? NULL : warned);
    erred = errors(on ? NULL : erred);
  }
  decoding = on;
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

// The largest image the readers may decode (zeb.h, docs/API.md): SIDE pixels
// each way, the widest that SDL 1.2's 16-bit pitch holds at the 32 bits per
// pixel most readers decode to; PIXELS in all, four screens; and the most
// scans of a JPEG, each a pass of its decoder over the whole picture.
static const ll SIDE = 16383;
static const ll PIXELS = 4 * 320 * 240;
static const int SCANS = 32;

// Why the header checks refuse a file, for SDL's error.
static const char *why;

// The window of the file that the header checks read through: its bytes
// from winat on, winlen of them.
static Uint8 win[4096];
static ll winat;
static int winlen;

// The byte at pos of the stream, or -1 past its end.
static int byteat(SDL_RWops *f, ll pos) {
  if (pos < winat || pos >= winat + winlen) {
    winat = pos;
    winlen = pos >= 0 && pos < INT32_MAX && SDL_RWseek(f, (int)pos, RW_SEEK_SET) == pos
                 ? SDL_RWread(f, win, 1, sizeof win) : 0;
    if (winlen < 0) winlen = 0;
  }
  return pos >= winat && pos < winat + winlen ? win[pos - winat] : -1;
}

// The n bytes at pos into p; false when the stream ends first.
static bool bytesat(SDL_RWops *f, ll pos, Uint8 *p, int n) {
  for (int i = 0; i < n; i++) {
    int c = byteat(f, pos + i);
    if (c < 0) return false;
    p[i] = (Uint8)c;
  }
  return true;
}

// Whether a w x h image is within the limits, and its data holds that many
// pixels: at the most, most.
static bool fits(ll w, ll h, ll most) {
  if (w <= 0 || h <= 0 || w > SIDE || h > SIDE || w * h > PIXELS)
    why = "not 1 to 16383 pixels a side and 307200 in all";
  else if (w * h > most)
    why = "larger than its data can hold";
  else
    return true;
  return false;
}

// A TGA's size, and the pixels its data holds: whole pixels after the
// header, the info field and the palette; run-length encoded, 128 to each
// packet of a count byte and one pixel, the shortest packet there is.
static bool tgaok(SDL_RWops *f, ll size) {
  Uint8 h[18];
  if (!bytesat(f, 0, h, 18)) return false;
  ll bpp = h[16] ? (h[16] + 7) / 8 : 1;
  ll data = size - 18 - h[0] - (h[1] ? le(h + 5, 2) * ((h[7] + 7) / 8) : 0);
  return fits(le(h + 12, 2), le(h + 14, 2), h[2] & 8 ? data / (1 + bpp) * 128 : data / bpp);
}

// A BMP's size and the pixels its data holds: whole rows of 4-byte
// multiples from the data's offset; run-length encoded data may end the
// picture anywhere. The old 12-byte header has 16-bit sizes, the others
// 32-bit signed ones, negative heights for pictures stored top down.
static bool bmpok(SDL_RWops *f, ll size) {
  Uint8 h[34];
  if (!bytesat(f, 0, h, 26)) return false;
  bool old = le(h + 14, 4) == 12;
  if (!old && !bytesat(f, 26, h + 26, 8)) return false;
  ll w = old ? (ll)le(h + 18, 2) : (ll)(Sint32)le(h + 18, 4);
  ll rows = old ? (ll)le(h + 20, 2) : (ll)(Sint32)le(h + 22, 4);
  ll row = (w * le(h + (old ? 24 : 28), 2) + 31) / 32 * 4;
  Uint32 packed = old ? 0 : le(h + 30, 4);
  ll most = packed == 1 || packed == 2 ? PIXELS : row > 0 ? (size - le(h + 10, 4)) / row * w : 0;
  return fits(w, rows < 0 ? -rows : rows, most);
}

// An icon's or a cursor's size and the pixels its data holds. The reader
// takes the first entry of the most colours; its bitmap's height counts the
// mask's rows too, and after the palette come a row of colours and a row of
// the 1-bit mask for each row, each in 4-byte multiples.
static bool icook(SDL_RWops *f, ll size) {
  Uint8 e[40];
  if (!bytesat(f, 0, e, 6)) return false;
  int colours = 0;
  ll at = 0;
  for (int i = 0, n = le(e + 4, 2); i < n; i++) {
    if (!bytesat(f, 6 + 16 * i, e, 16)) return false;
    if ((e[2] ? e[2] : 256) > colours) {
      colours = e[2] ? e[2] : 256;
      at = le(e + 12, 4);
    }
  }
  if (!bytesat(f, at, e, 40) || le(e, 4) != 40) return false;
  ll w = (Sint32)le(e + 4, 4);
  ll bits = le(e + 14, 2);
  ll palette = bits > 8 ? 0 : le(e + 32, 4) ? le(e + 32, 4) : 1 << bits;
  ll row = (w * bits + 31) / 32 * 4 + (w + 31) / 32 * 4;
  return fits(w, (Sint32)le(e + 8, 4) / 2, row > 0 ? (size - at - 40 - 4 * palette) / row * w : 0);
}

// A JPEG's size, from its first frame header, and its scans, counted along
// its markers as libjpeg walks them: a segment skipped by its length, the
// bytes between segments (a scan's data, its restart markers and stuffed
// zeros, fill bytes) one by one, up to the end of the picture.
static bool jpgok(SDL_RWops *f) {
  ll w = -1;
  ll h = -1;
  int scans = 0;
  Uint8 s[7];
  for (ll pos = 2; byteat(f, pos) >= 0;) {
    if (byteat(f, pos) != 0xff) {
      pos++;
      continue;
    }
    int m = byteat(f, pos + 1);
    if (m == 0xd9 || m < 0) break;
    if (m == 0 || m == 1 || m == 0xff || (m >= 0xd0 && m <= 0xd8)) {
      pos += m == 0xff ? 1 : 2;
      continue;
    }
    if (!bytesat(f, pos + 2, s, 2)) break;
    bool frame = m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
    if (frame && w < 0 && bytesat(f, pos + 2, s, 7)) {
      h = be(s + 3, 2);
      w = be(s + 5, 2);
    }
    scans += m == 0xda;
    pos += 2 + be(s, 2);
  }
  if (scans <= SCANS) return fits(w, h, PIXELS);
  why = "a JPEG of more than 32 scans";
  return false;
}

// Whether an LBM file's chunks, walked as its reader walks them, lead
// forward to its BODY, and the picture fits. The reader reads a whole CMAP
// into a table of 256 colours, reads 20 bytes of BMHD and 4 of CAMG whatever
// their lengths say, and then skips the rest of each chunk by a signed seek,
// backwards (for ever, round one chunk) when a length is shorter than what
// it read or 2^31 or more. Its rows are 16-pixel multiples wide; each row
// has a line of 16-bit words per plane (one line 8 times as long in a
// chunky PBM), one more for a mask, ByteRun1 packing 128 bytes at the most
// into each 2; the reader fails at the file's end.
static bool lbmok(SDL_RWops *f, ll size) {
  Uint8 c[28];
  bool pbm = byteat(f, 8) == 'P';
  ll w = 0;
  ll h = 0;
  ll line = 0;
  bool packing = false;
  for (ll pos = 12; bytesat(f, pos, c, 8);) {
    Uint32 n = be(c + 4, 4);
    if (n >= 0x7ffffffe - (Uint32)pos) return false;
    if (!memcmp(c, "BMHD", 4)) {
      if (n < 20 || !bytesat(f, pos + 8, c + 8, 20)) return false;
      w = (be(c + 8, 2) + 15) & ~15;
      h = be(c + 10, 2);
      line = w / 8 * ((pbm ? 8 : c[16]) + (c[17] & 1));
      packing = c[18] == 1;
    }
    if (!memcmp(c, "CAMG", 4) ? n < 4 : !memcmp(c, "CMAP", 4) && n > 768) return false;
    ll body = packing ? (size - pos - 8) / 2 * 128 : size - pos - 8;
    if (!memcmp(c, "BODY", 4)) return fits(w, h, line ? body / line * w : PIXELS);
    pos += 8 + n + (n & 1);
  }
  return false;
}

// Whether a PCX header's sizes agree and the picture fits: the last column
// and row at or after the first (the reader takes their signed differences
// as the size), and each plane's line as long as its pixels need, or longer
// by less than 4 bytes (the reader decodes whole lines into rows only that
// long, and reads a row's pixels out of the decoded lines). Run-length
// encoded data may fill the picture from its first two bytes: the reader
// counts a run of 0 down past 0, and the count goes on across rows.
static bool pcxok(SDL_RWops *f, ll size) {
  Uint8 h[68];
  if (!bytesat(f, 0, h, 68)) return false;
  ll w = (Sint16)le(h + 8, 2) - (Sint16)le(h + 4, 2) + 1;
  ll rows = (Sint16)le(h + 10, 2) - (Sint16)le(h + 6, 2) + 1;
  ll line = le(h + 66, 2);
  ll need = (w * h[3] + 7) / 8;
  ll row = line * h[65];
  if (line < need || line > (need + 3) / 4 * 4) return false;
  return fits(w, rows, h[2] ? PIXELS : row > 0 ? (size - 128) / row * w : 0);
}

// A PNG's size, from its header chunk (the first), and its chunks up to the
// closing one inside the file: past the file's end SDL_image's short reads
// give zeros (see zeroread), which libpng would skip through for as long as
// a chunk says. (A chunk head cut at the end reads as a type that libpng
// refuses at once.)
static bool pngok(SDL_RWops *f, ll size) {
  Uint8 c[24];
  if (!bytesat(f, 0, c, 24)) return false;
  ll w = be(c + 16, 4);
  ll h = be(c + 20, 4);
  for (ll pos = 8; bytesat(f, pos, c, 8) && memcmp(c + 4, "IEND", 4); pos += 12 + be(c, 4))
    if (pos + 12 + be(c, 4) > size) {
      why = "a chunk past the end of the file";
      return false;
    }
  return fits(w, h, PIXELS);
}

// The next number of a PNM header, from pos on, as its reader reads it:
// after blanks and comments, its digits and the byte that ends them; -1 for
// none. pos moves past it.
static ll number(SDL_RWops *f, ll &pos) {
  int c;
  do {
    c = byteat(f, pos++);
    if (c == '#')
      while (c >= 0 && c != '\r' && c != '\n') c = byteat(f, pos++);
  } while (c == ' ' || (c >= '\t' && c <= '\r'));
  ll n = -1;
  for (; c >= '0' && c <= '9' && n < SIDE * SIDE; c = byteat(f, pos++)) n = (n < 0 ? 0 : 10 * n) + c - '0';
  return n;
}

// A PNM's size and the pixels its data holds: binary rows of whole bytes
// (8 pixels to one in a bitmap, three bytes to one in colour); text samples
// of a digit and the byte ending it at the least (three to a colour pixel),
// a text bitmap's pixels a digit each.
static bool pnmok(SDL_RWops *f, ll size) {
  int kind = byteat(f, 1) - '1';
  ll pos = 2;
  ll w = number(f, pos);
  ll h = number(f, pos);
  if (kind % 3) number(f, pos);
  ll rest = size - pos;
  ll row = kind == 3 ? (w + 7) / 8 : kind == 4 ? w : 3 * w;
  ll most = kind < 3 ? rest / (kind == 0 ? 1 : kind == 1 ? 2 : 6) : row > 0 ? rest / row * w : 0;
  return fits(w, h, most);
}

// A TIFF's size, from the width and length tags of its first directory:
// 8, 16 or 32 bits each, in the file's byte order; of any tag given twice,
// the larger.
static bool tifok(SDL_RWops *f) {
  Uint8 e[12];
  if (!bytesat(f, 0, e, 8)) return false;
  bool big = e[0] == 'M';
  ll at = big ? be(e + 4, 4) : le(e + 4, 4);
  if (!bytesat(f, at, e, 2)) return false;
  ll w = 0;
  ll h = 0;
  for (int i = 0, n = big ? be(e, 2) : le(e, 2); i < n; i++) {
    if (!bytesat(f, at + 2 + 12 * i, e, 12)) return false;
    int tag = big ? be(e, 2) : le(e, 2);
    int type = big ? be(e + 2, 2) : le(e + 2, 2);
    int bytes = type == 1 || type == 6 ? 1 : type == 3 || type == 8 ? 2 : type == 4 || type == 9 ? 4 : 0;
    ll v = !bytes ? SIDE + 1 : big ? be(e + 8, bytes) : le(e + 8, bytes);
    if (tag == 256 && v > w) w = v;
    if (tag == 257 && v > h) h = v;
  }
  return fits(w, h, PIXELS);
}

// The line of an XV header at pos, as its reader reads one: up to its
// newline, carriage returns left out, at most n - 1 bytes; the position
// after it, or -1.
static ll xvline(SDL_RWops *f, ll pos, char *s, int n) {
  int k = 0;
  for (int c; (c = byteat(f, pos++)) != '\n'; )
    if (c < 0 || k == n - 1) return -1;
    else if (c != '\r') s[k++] = (char)c;
  s[k] = 0;
  return pos;
}

// An XV thumbnail's size, from the line after its comments, and the pixels
// its data holds, a byte each after that line.
static bool xvok(SDL_RWops *f, ll size) {
  char s[1025];
  ll pos = 0;
  do pos = xvline(f, pos, s, sizeof s);
  while (pos >= 0 && strncmp(s, "#END_OF_COMMENTS", 16));
  long long w = 0;
  long long h = 0;
  if (pos < 0 || (pos = xvline(f, pos, s, sizeof s)) < 0 || sscanf(s, "%lld %lld", &w, &h) != 2) return false;
  return fits(w, h, w > 0 ? (size - pos) / w * w : 0);
}

// A WebP's size, from the header of its VP8 key frame: 14 bits each way
// (the other 2 are a scale the decoder leaves to the caller); its chunk must
// lie inside the file, since the reader allocates and reads as much as the
// chunk says. SDL_image 1.2 reads no other kind of WebP.
static bool webpok(SDL_RWops *f, ll size) {
  Uint8 h[30];
  if (!bytesat(f, 0, h, 30) || memcmp(h + 12, "VP8 ", 4)) return false;
  if (le(h + 4, 4) > size - 8 || le(h + 16, 4) > size - 20) {
    why = "a chunk past the end of the file";
    return false;
  }
  return fits(le(h + 26, 2) & 0x3fff, le(h + 28, 2) & 0x3fff, PIXELS);
}

// Whether the reader of type t may decode the stream (see the top of this
// file), why set when not.
static bool headerok(SDL_RWops *f, int t) {
  ll size = SDL_RWseek(f, 0, RW_SEEK_END);
  winlen = 0;
  why = "an image SDL_image 1.2 cannot load safely";
  switch (t) {
  case TGA: return tgaok(f, size);
  case CUR:
  case ICO: return icook(f, size);
  case BMP: return bmpok(f, size);
  case JPG: return jpgok(f);
  case LBM: return lbmok(f, size);
  case PCX: return pcxok(f, size);
  case PNG: return pngok(f, size);
  case PNM: return pnmok(f, size);
  case TIF: return tifok(f);
  case XV: return xvok(f, size);
  case WEBP: return webpok(f, size);
  case UNKNOWN: return true;
  default: return false;
  }
}

// Says why surface_load gives null for a file it will not decode or convert.
static void refused(const char *path) { SDL_SetError("%s: refused, %s", path, why); }

// The file as a stream for SDL_image (see the top of this file), or null if
// it does not open or is refused.
static SDL_RWops *imagestream(const char *path, const char *ext) {
  SDL_RWops *f = SDL_RWFromFile(path, "rb");
  if (!f) return NULL;
  int t = imagetype(f, ext);
  bool ok = headerok(f, t);
  SDL_RWseek(f, 0, RW_SEEK_SET);
  if (!ok) {
    SDL_RWclose(f);
    refused(path);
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
// without a signature. Before zeb_start there is no display format to
// convert to, and SDL_DisplayFormat would read through a null screen.
SDL_Surface *zeb_surface_load(const char *path, int keyed) {
  if (!zeb_screen) {
    SDL_SetError("surface_load called before zeb_start");
    return NULL;
  }
  if (!zeb_readable(path)) return NULL;
  const char *dot = strrchr(path, '.');
  char *ext = (char *)(dot ? dot + 1 : NULL);
  SDL_RWops *rw = imagestream(path, ext);
  if (!rw) return NULL;
  hush(true);
  SDL_Surface *img = IMG_LoadTyped_RW(rw, 1, ext);
  hush(false);
  if (!img) return NULL;
  SDL_Surface *s = NULL;
  if (convertible(img))
    s = SDL_DisplayFormat(img);
  else
    refused(path);
  SDL_FreeSurface(img);
  if (s && keyed) setkey(s);
  return s;
}

void zeb_surface_destroy(SDL_Surface *s) {
  if (s) SDL_FreeSurface(s);
}

// Blits src's rectangle sr (null: all of it) to d on dst. A keyed surface
// blitted onto itself goes from a copy: the classic SDL locks the
// destination before it reads a run-length encoded source, and the lock
// decodes the surface and frees its runs (a read through a null pointer);
// sdl12-compat's keyed blit runs in place and reads pixels it has already
// overwritten where the rectangles overlap.
static void blit(SDL_Surface *src, SDL_Rect *sr, SDL_Surface *dst, SDL_Rect *d) {
  if (src != dst || !(src->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL | SDL_RLEACCELOK))) {
    SDL_UpperBlit(src, sr, dst, d);
    return;
  }
  SDL_Surface *copy = SDL_ConvertSurface(src, src->format, src->flags);
  if (copy) SDL_UpperBlit(copy, sr, dst, d);
  SDL_FreeSurface(copy);
}

void zeb_paste(SDL_Surface *dst, int x, int y, SDL_Surface *src) {
  if (!dst || !src) return;
  SDL_Rect d = rect(x, y, src->w, src->h);
  blit(src, NULL, dst, &d);
}

void zeb_blt(SDL_Surface *dst, int x, int y, SDL_Surface *src, int sx, int sy, int w, int h) {
  if (!dst || !src) return;
  SDL_Rect sr = rect(sx, sy, w, h);
  SDL_Rect d = rect(x, y, w, h);
  blit(src, &sr, dst, &d);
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

// Null names no font: it changes nothing, as a null surface or effect
// changes nothing elsewhere, rather than dropping the font a game set before.
void zeb_setfont(const char *path) {
  if (!path) return;
  free(zeb_fontpath);
  zeb_fontpath = zeb_let(path);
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
// file: of a collection, of its first font, the one SDL_ttf opens. Files of
// other kinds, and files that do not open, are FreeType's to refuse.
static bool fontok(const char *path) {
  SDL_RWops *f = SDL_RWFromFile(path, "rb");
  if (!f) return true;
  ll size = SDL_RWseek(f, 0, RW_SEEK_END);
  Uint8 h[16];
  ll at = 0;
  bool ok = true;
  winlen = 0;
  if (bytesat(f, 0, h, 16) && !memcmp(h, "ttcf", 4)) at = be(h + 12, 4);
  if (bytesat(f, at, h, 6) && (be(h, 4) == 0x10000 || !memcmp(h, "true", 4) || !memcmp(h, "OTTO", 4)))
    for (int i = 0, n = be(h + 4, 2); ok && i < n; i++)
      ok = bytesat(f, at + 12 + 16 * i, h, 16) && (ll)be(h + 8, 4) + be(h + 12, 4) <= size;
  SDL_RWclose(f);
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
  if (!bytes && !fontok(zeb_fontpath)) return NULL;
  Uint8 *mine = bytes ? NULL : slurp(zeb_fontpath, st);
  SDL_RWops *rw = bytes || mine ? SDL_RWFromConstMem(bytes ? bytes : mine, (int)st.st_size) : NULL;
  TTF_Font *t = rw ? TTF_OpenFontRW(rw, 1, size) : NULL;  // closes rw when it fails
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

// The font for a label of str, or null with SDL's error set: for a null str
// (SDL_ttf would read through it), before setfont, or from font().
static TTF_Font *labelfont(const char *str, int size) {
  if (!str || !zeb_fontpath) {
    SDL_SetError(str ? "text called before setfont" : "text of a null string");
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
static Uint16 *ucs2(const char *str) {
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

// A colour's 5-bit fields as SDL_ttf's 8-bit components.
static SDL_Color ink(int colour) {
  SDL_Color c = {(Uint8)(((colour >> 11) & 31) * 8), (Uint8)(((colour >> 6) & 31) * 8),
                 (Uint8)((colour & 31) * 8), 0};
  return c;
}

// A size SDL_ttf cannot measure leaves the label to SDL_ttf's own failure.
SDL_Surface *zeb_text(const char *str, int size, int colour) {
  TTF_Font *f = labelfont(str, size);
  int w = 0;
  int h = 0;
  if (f && TTF_SizeText(f, str, &w, &h) < 0) {
    w = 0;
    h = 0;
  }
  return f && labelok(f, str, w, h) ? TTF_RenderText_Solid(f, str, ink(colour)) : NULL;
}

SDL_Surface *zeb_text_utf8(const char *str, int size, int colour) {
  TTF_Font *f = labelfont(str, size);
  Uint16 *u = f ? ucs2(str) : NULL;
  int w = 0;
  int h = 0;
  if (u && TTF_SizeUNICODE(f, u, &w, &h) < 0) {
    w = 0;
    h = 0;
  }
  SDL_Surface *s = u && labelok(f, u, w, h) ? TTF_RenderUNICODE_Solid(f, u, ink(colour)) : NULL;
  free(u);
  return s;
}

// Measures str, read as UTF-8 or Latin-1, into w and h (each may be null):
// what SDL_ttf gives for the label's font, 0 x 0 without one.
static void measure(const char *str, int size, bool utf8, int *w, int *h) {
  TTF_Font *f = labelfont(str, size);
  Uint16 *u = f && utf8 ? ucs2(str) : NULL;
  int mw = 0;
  int mh = 0;
  if (f && (utf8 ? !u || TTF_SizeUNICODE(f, u, &mw, &mh) : TTF_SizeText(f, str, &mw, &mh))) {
    mw = 0;
    mh = 0;
  }
  free(u);
  if (w) *w = mw;
  if (h) *h = mh;
}

void zeb_text_size(const char *str, int size, int *w, int *h) { measure(str, size, false, w, h); }

void zeb_text_utf8_size(const char *str, int size, int *w, int *h) { measure(str, size, true, w, h); }
